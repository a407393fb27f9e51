/*
 * Builds a JSON object as text. Each Add turns its value into JSON and passes it to AddRaw, which
 * appends it to the one string of members that Text wraps in braces. Members keep the order of the
 * calls, and a name added twice appears twice.
 */
#include "cli/Json.h"

#include <cstdio>

namespace dbs {

namespace {

// A JSON string of text; control characters escaped, so that no line break is left raw.
std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        // Where char is signed, a byte such as 0xE1 is -31 and would pass for a control character
        // below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

} // namespace

// Only name is escaped here; json must already be valid JSON.
JsonObject& JsonObject::AddRaw(const std::string& name, const std::string& json) {
    if (!members_.empty())
        members_ += ", ";
    members_ += JsonString(name) + ": " + json;
    return *this;
}

JsonObject& JsonObject::Add(const std::string& name, const std::string& text) {
    return AddRaw(name, JsonString(text));
}

JsonObject& JsonObject::Add(const std::string& name, int number) {
    return AddRaw(name, std::to_string(number));
}

JsonObject& JsonObject::Add(const std::string& name, bool value) {
    return AddRaw(name, value ? "true" : "false");
}

JsonObject& JsonObject::Add(const std::string& name, const std::vector<JsonObject>& objects) {
    std::string list;
    // An empty list marks the first element, since even an empty object adds "{}".
    for (const JsonObject& object : objects)
        list += (list.empty() ? "" : ", ") + object.Text();
    return AddRaw(name, "[" + list + "]");
}

JsonObject& JsonObject::Add(const std::string& name, const std::vector<std::string>& texts) {
    std::string list;
    for (const std::string& text : texts)
        list += (list.empty() ? "" : ", ") + JsonString(text);
    return AddRaw(name, "[" + list + "]");
}

} // namespace dbs
