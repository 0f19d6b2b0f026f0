/*
 * Converts share options and results to and from their text names. The switches hold the
 * spellings; the parsers and the name lists walk the two tables and ask the switches for each
 * name. A new enum value therefore needs both a case and a table entry, and the table order is the
 * order in which names are listed.
 */
#include "platform/share/share_types.h"

#include <algorithm>
#include <cctype>

namespace nativeplugins {

namespace {

constexpr eShareOptions kOptions[] = {eShareOptions::MESSAGE, eShareOptions::MAIL,
                                      eShareOptions::FB, eShareOptions::TWITTER,
                                      eShareOptions::WHATSAPP};
constexpr eShareResult kResults[] = {eShareResult::CLOSED, eShareResult::SHARED,
                                     eShareResult::FAILED};

bool SameName(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal gets no end for b and would read past a
  // shorter one. The casts keep negative char values away from std::toupper, which is undefined
  // for them.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

template <class E, size_t N, class NameOf>
std::string NameList(const E (&values)[N], NameOf nameOf) {
  std::string out;
  for (size_t i = 0; i < N; ++i) {
    // The last name is joined with "or": the three results give "CLOSED, SHARED or FAILED".
    if (i > 0) out += i + 1 == N ? " or " : ", ";
    out += nameOf(values[i]);
  }
  return out;
}

}  // namespace

const char* ShareOptionName(eShareOptions option) {
  switch (option) {
    case eShareOptions::MESSAGE:
      return "MESSAGE";
    case eShareOptions::MAIL:
      return "MAIL";
    case eShareOptions::FB:
      return "FB";
    case eShareOptions::TWITTER:
      return "TWITTER";
    case eShareOptions::WHATSAPP:
      return "WHATSAPP";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "?";
}

const char* ShareResultName(eShareResult result) {
  switch (result) {
    case eShareResult::CLOSED:
      return "CLOSED";
    case eShareResult::SHARED:
      return "SHARED";
    case eShareResult::FAILED:
      return "FAILED";
  }
  return "?";
}

std::optional<eShareOptions> ParseShareOption(std::string_view name) {
  for (eShareOptions o : kOptions)
    if (SameName(name, ShareOptionName(o))) return o;
  return std::nullopt;
}

std::optional<eShareResult> ParseShareResult(std::string_view name) {
  for (eShareResult r : kResults)
    if (SameName(name, ShareResultName(r))) return r;
  return std::nullopt;
}

std::string ShareOptionNames() {
  return NameList(kOptions, ShareOptionName);
}

std::string ShareResultNames() {
  return NameList(kResults, ShareResultName);
}

}  // namespace nativeplugins
