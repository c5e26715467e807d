#pragma once

#include "platform/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Maps plain structs to and from JSON. A record lists its members once:
//
//     template <class V> void visitFields(V& v) { v("score", score); v("name", name); }
//
// Members may be bool, int, float, double, std::string, nested records and std::vector of any of
// these. Reading keeps the struct's defaults for absent members, ignores unknown ones and stops at
// the first member of the wrong type, naming it by its path ("items[2].count").
namespace orchard {

namespace detail {

// Stands in for a real visitor when checking whether a type is a record.
struct FieldProbe {
    template <class F> void operator()(std::string_view, F&) {}
};

} // namespace detail

template <class T>
concept JsonRecord = requires(T& record, detail::FieldProbe& probe) {
    record.visitFields(probe);
};

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type {};

template <class T> inline constexpr bool alwaysFalse = false;

// How a JSON value is named in error messages: "integer", "number", "string", "null", ...
std::string jsonKindName(const nlohmann::json& value);

// Fills typed values from a JSON tree and keeps the first error it meets.
class JsonReader {
public:
    bool failed() const { return !firstError.empty(); }
    const std::string& error() const { return firstError; }

    template <class F> void read(const nlohmann::json& value, F& out, const std::string& path) {
        if constexpr (std::is_same_v<F, bool>) {
            readBool(value, out, path);
        } else if constexpr (std::is_same_v<F, int>) {
            readInt(value, out, path);
        } else if constexpr (std::is_same_v<F, float>) {
            readFloat(value, out, path);
        } else if constexpr (std::is_same_v<F, double>) {
            readDouble(value, out, path);
        } else if constexpr (std::is_same_v<F, std::string>) {
            readString(value, out, path);
        } else if constexpr (IsVector<F>::value) {
            readVector(value, out, path);
        } else if constexpr (JsonRecord<F>) {
            if (!value.is_object()) {
                wrongType(path, "object", value);
                return;
            }
            readFields(value, out, path);
        } else {
            static_assert(alwaysFalse<F>, "member type is not supported by the JSON mapper");
        }
    }

    // Reads the members of a record from a JSON object; prefix is the record's own path.
    template <class R> void readFields(const nlohmann::json& object, R& record, const std::string& prefix) {
        FieldVisitor visitor{*this, object, prefix};
        record.visitFields(visitor);
    }

private:
    struct FieldVisitor {
        JsonReader& reader;
        const nlohmann::json& object;
        const std::string& prefix;

        template <class F> void operator()(std::string_view name, F& field) {
            if (reader.failed()) {
                return;
            }
            auto found = object.find(std::string(name));
            if (found == object.end()) {
                return;
            }
            std::string path = prefix.empty() ? std::string(name) : prefix + "." + std::string(name);
            reader.read(*found, field, path);
        }
    };

    template <class E>
    void readVector(const nlohmann::json& value, std::vector<E>& out, const std::string& path) {
        if (!value.is_array()) {
            wrongType(path, "array", value);
            return;
        }
        // Built aside so a failed read never leaves a half-filled vector behind.
        std::vector<E> items;
        items.reserve(value.size());
        for (std::size_t index = 0; index < value.size(); ++index) {
            E item{};
            read(value[index], item, path + "[" + std::to_string(index) + "]");
            if (failed()) {
                return;
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

    void readBool(const nlohmann::json& value, bool& out, const std::string& path);
    void readInt(const nlohmann::json& value, int& out, const std::string& path);
    void readFloat(const nlohmann::json& value, float& out, const std::string& path);
    void readDouble(const nlohmann::json& value, double& out, const std::string& path);
    void readString(const nlohmann::json& value, std::string& out, const std::string& path);
    void wrongType(const std::string& path, std::string_view expected, const nlohmann::json& value);
    void fail(const std::string& path, const std::string& why);

    std::string firstError;
};

// Parses text without throwing; the error names the line and column of the fault.
Result<nlohmann::json> parseJson(std::string_view text);

// Dumps compactly; invalid UTF-8 in strings is replaced rather than aborting the program.
std::string dumpJson(const nlohmann::ordered_json& value);

} // namespace detail

template <JsonRecord T> nlohmann::ordered_json toJson(const T& record);

namespace detail {

template <class F> nlohmann::ordered_json toJsonValue(const F& value) {
    if constexpr (std::is_same_v<F, bool> || std::is_same_v<F, int> || std::is_same_v<F, double> ||
                  std::is_same_v<F, std::string>) {
        return nlohmann::ordered_json(value);
    } else if constexpr (std::is_same_v<F, float>) {
        // Widening is exact, and the double's shortest text reads back to the same float.
        return nlohmann::ordered_json(static_cast<double>(value));
    } else if constexpr (IsVector<F>::value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& item : value) {
            array.push_back(toJsonValue(item));
        }
        return array;
    } else if constexpr (JsonRecord<F>) {
        return toJson(value);
    } else {
        static_assert(alwaysFalse<F>, "member type is not supported by the JSON mapper");
    }
}

struct FieldWriter {
    nlohmann::ordered_json& object;

    template <class F> void operator()(std::string_view name, const F& field) {
        object[std::string(name)] = toJsonValue(field);
    }
};

} // namespace detail

template <JsonRecord T> Result<T> fromJson(const nlohmann::json& object) {
    if (!object.is_object()) {
        return Result<T>::failure("top level: expected object, got " + detail::jsonKindName(object));
    }
    T record{};
    detail::JsonReader reader;
    reader.readFields(object, record, "");
    if (reader.failed()) {
        return Result<T>::failure(reader.error());
    }
    return Result<T>(std::move(record));
}

// Sets the members of an existing record that the object names, in place (for settings applied
// to components, which cannot be copied). Returns the first error, empty on success; on an error
// the members before the faulty one may already be set.
template <class T> std::string applyJson(const nlohmann::json& object, T& record) {
    if (!object.is_object()) {
        return "top level: expected object, got " + detail::jsonKindName(object);
    }
    detail::JsonReader reader;
    reader.readFields(object, record, "");
    return reader.error();
}

namespace detail {

struct NameCollector {
    std::vector<std::string> names;
    template <class F> void operator()(std::string_view name, F&) { names.emplace_back(name); }
};

} // namespace detail

// The member names a record lists, in order.
template <class T> std::vector<std::string> fieldNames(T& record) {
    detail::NameCollector collector;
    record.visitFields(collector);
    return collector.names;
}

template <JsonRecord T> Result<T> fromJsonText(std::string_view text) {
    Result<nlohmann::json> parsed = detail::parseJson(text);
    if (!parsed) {
        return Result<T>::failure(parsed.error());
    }
    return fromJson<T>(*parsed);
}

// Members come out in the order visitFields lists them.
template <JsonRecord T> nlohmann::ordered_json toJson(const T& record) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    detail::FieldWriter writer{object};
    // Records list their members through one non-const visitFields; the writer only reads the
    // fields, so calling it on a const record never modifies it.
    const_cast<T&>(record).visitFields(writer);
    return object;
}

template <JsonRecord T> std::string toJsonText(const T& record) {
    return detail::dumpJson(toJson(record));
}

} // namespace orchard
