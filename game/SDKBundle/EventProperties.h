// Extra named values a game event may carry to the analytics providers.
#pragma once

#include <map>
#include <string>

using EventProperties = std::map<std::string, std::string>;
