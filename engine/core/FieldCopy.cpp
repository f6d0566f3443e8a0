/*
 * Copies fields by walking Reflect twice: the walk over the source appends each value to one flat
 * vector, and the walk over the copy takes them back in the same order. Values are matched by
 * position and type alone, and field names are ignored. A list's length is stored ahead of its
 * elements, so the copy's list can get its size before they are visited. A disagreement between
 * the walks is remembered and logged once at the end, with the rest of the copy still done.
 */
#include "engine/core/FieldCopy.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {
namespace {

// A type of its own, so that a length cannot be taken for an integer field when entries are
// matched by type.
struct ListLength {
    std::size_t count;
};
// Keeps an enumeration apart from a plain integer field, which a bare int here could not do.
struct EnumRaw {
    int value;
};

// Values, not addresses: a field list may hand a visitor a temporary (an enumeration as its int).
using FieldValue = std::variant<bool, std::int32_t, std::int64_t, float, double, std::string, Vector2, Vector3,
                                Quaternion, Color, EnumRaw, RefBase, ListLength>;

class ReadFields final : public FieldVisitor {
public:
    explicit ReadFields(std::vector<FieldValue>& out) : out_(out) {}
    void Field(const char*, bool& v) override { out_.emplace_back(v); }
    void Field(const char*, std::int32_t& v) override { out_.emplace_back(v); }
    void Field(const char*, std::int64_t& v) override { out_.emplace_back(v); }
    void Field(const char*, float& v) override { out_.emplace_back(v); }
    void Field(const char*, double& v) override { out_.emplace_back(v); }
    void Field(const char*, std::string& v) override { out_.emplace_back(v); }
    void Field(const char*, Vector2& v) override { out_.emplace_back(v); }
    void Field(const char*, Vector3& v) override { out_.emplace_back(v); }
    void Field(const char*, Quaternion& v) override { out_.emplace_back(v); }
    void Field(const char*, Color& v) override { out_.emplace_back(v); }
    void EnumField(const char*, int& v, const EnumInfo&) override { out_.emplace_back(EnumRaw{v}); }
    void ObjectRef(const char*, RefBase& ref, Object* (*)(Object*)) override { out_.emplace_back(ref); }
    bool BeginList(const char*, std::size_t& count) override {
        out_.emplace_back(ListLength{count});
        return true;
    }
    void EndList() override {}
    bool BeginRecord(const char*) override { return true; }
    void EndRecord() override {}

private:
    std::vector<FieldValue>& out_;
};

class WriteFields final : public FieldVisitor {
public:
    explicit WriteFields(const std::vector<FieldValue>& in) : in_(in) {}
    void Field(const char*, bool& v) override { Take(v); }
    void Field(const char*, std::int32_t& v) override { Take(v); }
    void Field(const char*, std::int64_t& v) override { Take(v); }
    void Field(const char*, float& v) override { Take(v); }
    void Field(const char*, double& v) override { Take(v); }
    void Field(const char*, std::string& v) override { Take(v); }
    void Field(const char*, Vector2& v) override { Take(v); }
    void Field(const char*, Vector3& v) override { Take(v); }
    void Field(const char*, Quaternion& v) override { Take(v); }
    void Field(const char*, Color& v) override { Take(v); }
    void EnumField(const char*, int& v, const EnumInfo&) override {
        // Starts from the present value, so that a failed Take leaves the enumeration unchanged.
        EnumRaw raw{v};
        Take(raw);
        v = raw.value;
    }
    void ObjectRef(const char*, RefBase& ref, Object* (*)(Object*)) override { Take(ref); }
    bool BeginList(const char*, std::size_t& count) override {
        ListLength length{count};
        Take(length);
        count = length.count;
        return true;
    }
    void EndList() override {}
    bool BeginRecord(const char*) override { return true; }
    void EndRecord() override {}

    bool Mismatched() const { return mismatched_; }

private:
    template <class T>
    void Take(T& field) {
        // The copy's walk asks for more than the source's gave; the field keeps the value it has.
        if (next_ >= in_.size()) {
            mismatched_ = true;
            return;
        }
        if (const T* value = std::get_if<T>(&in_[next_])) field = *value;
        else mismatched_ = true;
        // Steps on even after a wrong type, so one odd entry does not shift those behind it. With
        // a float and a bool stored, a walk that asks for a string and a bool flags the first and
        // still receives the second.
        ++next_;
    }

    // Refers to the caller's vector, which has to outlive this visitor.
    const std::vector<FieldValue>& in_;
    std::size_t next_ = 0;
    bool mismatched_ = false;
};

}  // namespace

void CopyFields(Component& from, Component& to) {
    std::vector<FieldValue> values;
    ReadFields read(values);
    from.Reflect(read);
    WriteFields write(values);
    to.Reflect(write);
    // Only a field list that depends on something other than its own fields can walk differently.
    if (write.Mismatched())
        Log::Error(std::string("copying a ") + from.TypeName() + ": its field list walked differently on the copy");
}

}  // namespace engine
