/*
 * Parses JSON text into a tree, writes trees back as text, and copies single JSON values into C++
 * variables with checks of type and range. Text that fails to parse is run through a second parser
 * pass that only gathers the message. The JsonReader methods write `out` only when the value is
 * accepted; otherwise they leave it as it was and report through fail, which keeps the first
 * error. A caller can thus read many members in a row and look at the error once.
 */
#include "platform/JsonMapper.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace orchard::detail {

namespace {

// Only listens for the parse error: the tree itself is built by the ordinary parser.
class ParseErrorListener : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string message;

    // Returning true tells the parser to go on; the values themselves are dropped.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        message = error.what();
        // False stops the parser at the first error.
        return false;
    }
};

// nlohmann prefixes its messages with an id such as "[json.exception.parse_error.101] ".
std::string withoutErrorId(const std::string& message) {
    std::size_t end = message.find("] ");
    if (message.empty() || message.front() != '[' || end == std::string::npos) {
        return message;
    }
    return message.substr(end + 2);
}

std::string describeParseError(std::string_view text) {
    ParseErrorListener listener;
    nlohmann::json::sax_parse(text.begin(), text.end(), &listener);
    if (listener.message.empty()) {
        return "not valid JSON";
    }
    return "not valid JSON: " + withoutErrorId(listener.message);
}

} // namespace

std::string jsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::null:
        return "null";
    case nlohmann::json::value_t::boolean:
        return "boolean";
    // The parser stores 5 as unsigned and -5 as signed; both read as "integer" in messages.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
        return "integer";
    case nlohmann::json::value_t::number_float:
        return "number";
    case nlohmann::json::value_t::string:
        return "string";
    case nlohmann::json::value_t::array:
        return "array";
    case nlohmann::json::value_t::object:
        return "object";
    case nlohmann::json::value_t::binary:
        return "binary";
    case nlohmann::json::value_t::discarded:
        break;
    }
    return "invalid JSON";
}

// Nothing is converted: 1 and "true" are refused as booleans.
void JsonReader::readBool(const nlohmann::json& value, bool& out, const std::string& path) {
    if (!value.is_boolean()) {
        wrongType(path, "boolean", value);
        return;
    }
    out = value.get<bool>();
}

void JsonReader::readInt(const nlohmann::json& value, int& out, const std::string& path) {
    // Must be tested before is_number_integer, which is true for unsigned numbers too: a value
    // above the int64_t range would turn negative there and could pass as valid.
    if (value.is_number_unsigned()) {
        std::uint64_t number = value.get<std::uint64_t>();
        // Compared at full width before narrowing, so 3000000000 is refused instead of wrapping.
        if (number > static_cast<std::uint64_t>(INT_MAX)) {
            fail(path, value.dump() + " is out of integer range");
            return;
        }
        out = static_cast<int>(number);
    } else if (value.is_number_integer()) {
        std::int64_t number = value.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX) {
            fail(path, value.dump() + " is out of integer range");
            return;
        }
        out = static_cast<int>(number);
    } else if (value.is_number_float()) {
        // Tools that write every number as a double still produce valid integers, e.g. 3.0.
        double number = value.get<double>();
        // 3.5 stops here as a wrong type, while 1e10 is whole and goes on to fail the range test.
        // The infinity test is needed because trunc leaves infinity unchanged.
        if (!std::isfinite(number) || std::trunc(number) != number) {
            wrongType(path, "integer", value);
            return;
        }
        // A double holds both int limits exactly, so the comparison does not round.
        if (number < INT_MIN || number > INT_MAX) {
            fail(path, value.dump() + " is out of integer range");
            return;
        }
        out = static_cast<int>(number);
    } else {
        wrongType(path, "integer", value);
    }
}

// Integers are accepted as well. Digits beyond float precision are rounded without an error.
void JsonReader::readFloat(const nlohmann::json& value, float& out, const std::string& path) {
    if (!value.is_number()) {
        wrongType(path, "number", value);
        return;
    }
    double number = value.get<double>();
    // Narrowing a double beyond the float range is undefined, so it is refused here.
    if (std::isfinite(number) && std::fabs(number) > FLT_MAX) {
        fail(path, value.dump() + " is out of float range");
        return;
    }
    out = static_cast<float>(number);
}

void JsonReader::readDouble(const nlohmann::json& value, double& out, const std::string& path) {
    if (!value.is_number()) {
        wrongType(path, "number", value);
        return;
    }
    // Integers beyond 2^53 may be rounded to the nearest double.
    out = value.get<double>();
}

void JsonReader::readString(const nlohmann::json& value, std::string& out, const std::string& path) {
    if (!value.is_string()) {
        wrongType(path, "string", value);
        return;
    }
    out = value.get_ref<const std::string&>();
}

void JsonReader::wrongType(const std::string& path, std::string_view expected, const nlohmann::json& value) {
    std::string why = "expected ";
    why += expected;
    why += ", got ";
    // The value is shown for fractional numbers because the kind alone would not explain the
    // refusal: "expected integer, got number 3.5".
    if (value.is_number_float()) {
        why += "number " + value.dump();
    } else {
        why += jsonKindName(value);
    }
    fail(path, why);
}

void JsonReader::fail(const std::string& path, const std::string& why) {
    // Later errors are dropped, so the message names the member that failed first.
    if (firstError.empty()) {
        firstError = "member \"" + path + "\": " + why;
    }
}

Result<nlohmann::json> parseJson(std::string_view text) {
    // The last two arguments mean no callback and no exceptions: bad text, empty text included,
    // gives a discarded value instead of a throw.
    nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) {
        return Result<nlohmann::json>::failure(describeParseError(text));
    }
    return Result<nlohmann::json>(std::move(parsed));
}

std::string dumpJson(const nlohmann::ordered_json& value) {
    // An indent of -1 puts everything on one line. Invalid UTF-8 is written as the replacement
    // character, where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace orchard::detail
