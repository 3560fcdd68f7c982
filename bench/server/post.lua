-- wrk: POST one backend call. BODY, TOKEN and PATH come from the environment.
wrk.method = "POST"
wrk.path = os.getenv("CALL_PATH")
wrk.body = os.getenv("CALL_BODY")
wrk.headers["Content-Type"] = "application/json"
local token = os.getenv("CALL_TOKEN")
if token and token ~= "" then wrk.headers["X-EntityToken"] = token end
