-- wrk: a student polling GetObjects every CALL_DELAY_MS milliseconds on a kept-alive connection.
wrk.method = "POST"
wrk.path = "/Object/GetObjects"
wrk.body = os.getenv("CALL_BODY")
wrk.headers["Content-Type"] = "application/json"
wrk.headers["X-EntityToken"] = os.getenv("CALL_TOKEN")
local pause = tonumber(os.getenv("CALL_DELAY_MS") or "2000")
delay = function() return pause end
