// Field descriptions: one Reflect function per component or record lists its fields for every visitor (loading, saving, copying).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

struct EnumValue {
    const char* name;
    int value;
};

// Names of an enumeration's values, as the data files write them.
struct EnumInfo {
    const char* typeName;
    std::span<const EnumValue> values;

    const char* NameOf(int value) const {
        for (const EnumValue& v : values)
            if (v.value == value) return v.name;
        return nullptr;
    }
    bool ValueOf(std::string_view name, int& out) const {
        for (const EnumValue& v : values)
            if (name == v.name) { out = v.value; return true; }
        return false;
    }
};

// Specialise with `static const EnumInfo& Info()` for every enumeration that data files name.
template <class E>
struct EnumTraits;

// Visited in declaration order. List elements and nested records are visited with a null name.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, bool& value) = 0;
    virtual void Field(const char* name, std::int32_t& value) = 0;
    virtual void Field(const char* name, std::int64_t& value) = 0;
    virtual void Field(const char* name, float& value) = 0;
    virtual void Field(const char* name, double& value) = 0;
    virtual void Field(const char* name, std::string& value) = 0;
    virtual void Field(const char* name, Vector2& value) = 0;
    virtual void Field(const char* name, Vector3& value) = 0;
    virtual void Field(const char* name, Quaternion& value) = 0;
    virtual void Field(const char* name, Color& value) = 0;
    virtual void EnumField(const char* name, int& value, const EnumInfo& info) = 0;
    // A reference to an object; `adapt` turns a candidate object into the one the field can hold, or null.
    virtual void ObjectRef(const char* name, RefBase& ref, Object* (*adapt)(Object*)) = 0;

    // A reader sets `count` to the stored length before the elements are visited; a writer reads it.
    // Returns false to skip the list (nothing stored under that name).
    virtual bool BeginList(const char* name, std::size_t& count) = 0;
    virtual void EndList() = 0;
    virtual bool BeginRecord(const char* name) = 0;
    virtual void EndRecord() = 0;
};

// For visitors that look only at references (copies remapping them, loaders resolving them): every
// value is passed over and every list and record entered.
class ReferenceVisitor : public FieldVisitor {
public:
    void Field(const char*, bool&) override {}
    void Field(const char*, std::int32_t&) override {}
    void Field(const char*, std::int64_t&) override {}
    void Field(const char*, float&) override {}
    void Field(const char*, double&) override {}
    void Field(const char*, std::string&) override {}
    void Field(const char*, Vector2&) override {}
    void Field(const char*, Vector3&) override {}
    void Field(const char*, Quaternion&) override {}
    void Field(const char*, Color&) override {}
    void EnumField(const char*, int&, const EnumInfo&) override {}
    bool BeginList(const char*, std::size_t&) override { return true; }
    void EndList() override {}
    bool BeginRecord(const char*) override { return true; }
    void EndRecord() override {}
};

template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) { t.Reflect(v); };

template <class T>
concept ReflectedEnum = std::is_enum_v<T> && requires { EnumTraits<T>::Info(); };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
void Visit(FieldVisitor& v, const char* name, T& value);

template <class T>
void VisitList(FieldVisitor& v, const char* name, std::vector<T>& list) {
    std::size_t count = list.size();
    if (!v.BeginList(name, count)) return;
    if (count != list.size()) list.resize(count);
    for (T& element : list) Visit(v, nullptr, element);
    v.EndList();
}

template <class T>
void Visit(FieldVisitor& v, const char* name, T& value) {
    if constexpr (IsRef<T>::value) {
        v.ObjectRef(name, value, &T::Adapt);
    } else if constexpr (ReflectedEnum<T>) {
        int raw = static_cast<int>(value);
        v.EnumField(name, raw, EnumTraits<T>::Info());
        value = static_cast<T>(raw);
    } else if constexpr (Reflectable<T>) {
        if (!v.BeginRecord(name)) return;
        value.Reflect(v);
        v.EndRecord();
    } else if constexpr (requires { VisitList(v, name, value); }) {
        VisitList(v, name, value);
    } else {
        v.Field(name, value);
    }
}

// One field under its own name: ENGINE_FIELD(v, speed) is Visit(v, "speed", speed).
#define ENGINE_FIELD(v, field) ::engine::Visit(v, #field, field)

}  // namespace engine
