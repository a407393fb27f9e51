#pragma once
// JSON objects of dbsettings-cli's --json output, built as Windows-1250 texts: PrintLine writes
// them out in UTF-8 like every other text.

#include <string>
#include <vector>

namespace dbs {

class JsonObject {
public:
    JsonObject& Add(const std::string& name, const std::string& text);
    JsonObject& Add(const std::string& name, const char* text) {
        return Add(name, std::string(text));
    }
    JsonObject& Add(const std::string& name, int number);
    JsonObject& Add(const std::string& name, bool value);
    JsonObject& Add(const std::string& name, const std::vector<JsonObject>& objects);
    JsonObject& Add(const std::string& name, const std::vector<std::string>& texts);
    [[nodiscard]] std::string Text() const { return "{" + members_ + "}"; }

private:
    JsonObject& AddRaw(const std::string& name, const std::string& json);
    std::string members_;
};

} // namespace dbs
