/*
 * Applies the edits to a copy of the values, looking up each key in a table that points into that
 * copy. The first refused edit ends the work, and the copy is stored only after the last edit. The
 * settings therefore change by all the accepted edits or not at all.
 */
#include "cli/SettingEdits.h"

#include "cli/Console.h"
#include "platform/Cp1250Literal.h"
#include "settings/Config.h"
#include "settings/HostNotice.h"
#include "settings/Workstation.h"

#include <limits>

namespace dbs {

EditsApplied ApplyEdits(Settings& settings, const std::vector<SettingEdit>& edits) {
    EditsApplied applied;
    DatabaseSettings values = settings.Values;
    // Each row sets exactly one of the two pointers, which decides whether the value is taken as
    // text or as a size.
    const struct {
        Cp1250Literal key;
        std::string* text;
        int* size;
    } fields[] = {{kKeyHost, &values.Host, nullptr},
                  {kKeyUser, &values.User, nullptr},
                  {kKeyDatabase, &values.Database, nullptr},
                  {kKeyMaxSegmentSQL, nullptr, &values.MaxSegmentSQL},
                  {kKeyMinZip, nullptr, &values.MinZip}};
    // Edits apply in order, so the later of two with the same key wins; a key outside the table is
    // passed over without a message.
    for (const SettingEdit& edit : edits) {
        for (const auto& field : fields) {
            if (!(field.key == edit.Key))
                continue;
            if (field.text != nullptr) {
                *field.text = edit.Value;
                // The host is stored whether or not there is a notice about it.
                if (field.text == &values.Host)
                    if (const auto notice = HostNotice(edit.Value))
                        applied.Notices.push_back(*notice);
                break;
            }
            // Tested before the number is read, so with Bin off even "abc" gets this refusal.
            if (!settings.Config.BinEnabled) {
                applied.Refusal = "Klíč "_cp + Quoted(edit.Key) +
                                  " se nezapisuje: aplikační INI soubor "_cp +
                                  Quoted(settings.Config.AppIniPath) +
                                  " nemá zapnutý klíč \"Bin\", okno velikosti nepoužívá."_cp;
                return applied;
            }
            // Two fallbacks that cannot both be the result tell a text that is no number.
            const int number = TextToInt(edit.Value, std::numeric_limits<int>::min());
            // "12" gives 12 both times; "abc" gives the two different limits and is refused.
            if (number != TextToInt(edit.Value, std::numeric_limits<int>::max())) {
                applied.Refusal = "Hodnota klíče "_cp + Quoted(edit.Key) + " není celé číslo: "_cp +
                                  Quoted(edit.Value) + "."_cp;
                return applied;
            }
            *field.size = BoundedSize(number);
            // A size out of range is no refusal: the bounded one is already in the copy, and the
            // notice names it.
            if (*field.size != number)
                applied.Notices.push_back("Hodnota klíče "_cp + Quoted(edit.Key) +
                                          " leží mimo rozsah "_cp + IntToText(kSizeMinimum) + ".." +
                                          IntToText(kSizeMaximum) + ", zapíše se "_cp +
                                          IntToText(*field.size) + ".");
            break;
        }
    }
    settings.Values = values;
    return applied;
}

} // namespace dbs
