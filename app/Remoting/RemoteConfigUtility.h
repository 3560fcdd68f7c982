#pragma once
// Values fetched once at start-up from the backend's remote configuration. Fetch is a start-up
// hook; afterwards typed reads return the fetched value or the caller's fallback. On entry
// `value` holds the fallback; on return it holds the result too.
#include <string>

namespace Remoting::RemoteConfigUtility {

// True once a fetch completed with the status success.
bool Fetched();

void Fetch();

bool GetBool(const std::string& name, bool& value);
float GetFloat(const std::string& name, float& value);
int GetInt(const std::string& name, int& value);
std::string GetString(const std::string& name, std::string& value);

// Back to "not fetched" (tests; the start of a run).
void Reset();

} // namespace Remoting::RemoteConfigUtility
