-- wrk: a teacher publishing the group's document every CALL_DELAY_MS milliseconds.
wrk.method = "POST"
wrk.path = "/Object/SetObjects"
wrk.headers["Content-Type"] = "application/json"
wrk.headers["X-EntityToken"] = os.getenv("CALL_TOKEN")
local entity = os.getenv("CALL_ENTITY")
local pause = tonumber(os.getenv("CALL_DELAY_MS") or "3000")
local n = 0
delay = function() return pause end
request = function()
  n = n + 1
  local body = '{"Entity":{"Id":"' .. entity .. '","Type":"group"},"Objects":[{"ObjectName":"PD","EscapedDataObject":"{\\"m\\":[' .. n .. ']}"}]}'
  return wrk.format(nil, nil, nil, body)
end
