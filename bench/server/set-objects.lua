-- wrk: SetObjects with a value that changes on every request, so each one is a real write.
wrk.method = "POST"
wrk.path = "/Object/SetObjects"
wrk.headers["Content-Type"] = "application/json"
wrk.headers["X-EntityToken"] = os.getenv("CALL_TOKEN")
local entity = os.getenv("CALL_ENTITY")
local padding = os.getenv("CALL_PADDING") or ""
local n = 0
request = function()
  n = n + 1
  local doc = '{\\"m\\":[' .. n .. '],\\"p\\":[\\"' .. padding .. '\\"]}'
  local body = '{"Entity":{"Id":"' .. entity .. '","Type":"group"},"Objects":[{"ObjectName":"PD","EscapedDataObject":"' .. doc .. '"}]}'
  return wrk.format(nil, nil, nil, body)
end
