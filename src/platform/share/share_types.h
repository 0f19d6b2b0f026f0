#pragma once
// The sharing kit's values: the share-sheet services a share can leave out,
// and the outcome the share sheet reports. Their names are the text forms
// that scenes, scenarios and the trace use.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nativeplugins {

// Services of the share sheet.
enum class eShareOptions : int { MESSAGE = 0, MAIL = 1, FB = 2, TWITTER = 3, WHATSAPP = 4 };

// The outcome of a share: the sheet was dismissed without sharing, the user
// shared through one of its services, or no share sheet could be offered
// (no picture could be taken).
enum class eShareResult : int { CLOSED = 0, SHARED = 1, FAILED = 2 };

const char* ShareOptionName(eShareOptions option);
const char* ShareResultName(eShareResult result);
// By name, case ignored.
std::optional<eShareOptions> ParseShareOption(std::string_view name);
std::optional<eShareResult> ParseShareResult(std::string_view name);
// "MESSAGE, MAIL, FB, TWITTER or WHATSAPP", for messages.
std::string ShareOptionNames();
std::string ShareResultNames();

}  // namespace nativeplugins
