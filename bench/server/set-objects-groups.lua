-- wrk: SetObjects spread over many groups (CALL_GROUPS: comma-separated ids, all administered by
-- CALL_TOKEN's player), with a value that changes on every request, so each one is a durable write.
local groups = {}
for g in string.gmatch(os.getenv("CALL_GROUPS"), "[^,]+") do groups[#groups + 1] = g end
local token = os.getenv("CALL_TOKEN")
local n = 0
request = function()
  n = n + 1
  local g = groups[math.random(#groups)]
  local body = '{"Entity":{"Id":"' .. g .. '","Type":"group"},"Objects":[{"ObjectName":"PD","EscapedDataObject":"{\\"m\\":[' .. n .. ']}"}]}'
  return wrk.format("POST", "/Object/SetObjects", {["Content-Type"] = "application/json", ["X-EntityToken"] = token}, body)
end
