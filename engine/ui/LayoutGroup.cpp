/*
 * Fits elements to their content and lays out children, using hashes to tell when either has to
 * run again. Fitters and groups register with the world's UiPass when enabled. Fit and
 * ArrangeChildren store the signature they worked from, and Changed compares it with a fresh one.
 * Fit takes its size from the group's PreferredSize or from a measured text, while derived groups
 * do the measuring and placing in PreferredSizeOf and Arrange.
 */
#include "engine/ui/LayoutGroup.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiPass.h"

namespace engine {

namespace {

// Folds every visited value into one hash.
class SignatureVisitor final : public FieldVisitor {
public:
    std::uint64_t hash = 0x84222325cbf29ce4ull;

    // The result depends on the hash so far, so the same values in another order give another
    // hash; that is how a change of sibling order shows up.
    void Mix(std::uint64_t v) { hash = (hash ^ (v + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2))) * 0xff51afd7ed558ccdull; }
    void Bytes(const void* data, std::size_t size) {
        Mix(std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(data), size)));
    }
    template <class T>
    void Value(const T& value) {
        // Small values go into a zeroed word so that the unused bytes do not vary. It is the bits
        // that count: 0.0f and -0.0f are mixed in as different values.
        if constexpr (sizeof(T) <= sizeof(std::uint64_t) && std::is_trivially_copyable_v<T>) {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &value, sizeof value);
            Mix(bits);
        } else {
            Bytes(&value, sizeof value);
        }
    }

    void Field(const char*, bool& value) override { Value(value); }
    void Field(const char*, std::int32_t& value) override { Value(value); }
    void Field(const char*, std::int64_t& value) override { Value(value); }
    void Field(const char*, float& value) override { Value(value); }
    void Field(const char*, double& value) override { Value(value); }
    void Field(const char*, std::string& value) override { Bytes(value.data(), value.size()); }
    void Field(const char*, Vector2& value) override { Value(value); }
    void Field(const char*, Vector3& value) override { Value(value); }
    void Field(const char*, Quaternion& value) override { Value(value); }
    void Field(const char*, Color& value) override { Value(value); }
    void EnumField(const char*, int& value, const EnumInfo&) override { Value(value); }
    // Hashes which object is referenced, so a change inside that object goes unnoticed.
    void ObjectRef(const char*, RefBase& ref, Object* (*)(Object*)) override { Value(ref.GetObject()); }
    bool BeginList(const char*, std::size_t& count) override {
        Value(count);
        return true;
    }
    void EndList() override {}
    bool BeginRecord(const char*) override { return true; }
    void EndRecord() override {}
};

bool TakesPart(const GameObject& object) { return object.ActiveSelf() && !object.IsDestroyPending(); }

}  // namespace

// Runs the component's whole Reflect, side effects included. RectTransform's marks its size as
// changed, so hashing one would move the size version.
std::uint64_t FieldSignature(const Component& component) {
    SignatureVisitor v;
    // Reflect only reads through this visitor.
    const_cast<Component&>(component).Reflect(v);
    return v.hash;
}

const EnumInfo& EnumTraits<FitMode>::Info() {
    static constexpr EnumValue values[] = {{"Unconstrained", 0}, {"PreferredSize", 1}};
    static const EnumInfo info{"FitMode", values};
    return info;
}

void ContentSizeFitter::OnEnable() {
    pass_ = &GetWorld().Service<UiPass>();
    pass_->Add(*this);
}

void ContentSizeFitter::OnDisable() {
    if (pass_) pass_->Remove(*this);
}

std::uint64_t ContentSizeFitter::Signature() const {
    SignatureVisitor v;
    v.Value(FieldSignature(*this));
    const GameObject& object = GetGameObject();
    // Fit's measuring key builds on this hash, so a Text field that affects the measured size has
    // to be mixed in here too.
    if (const Text* text = FindUiComponent<Text>(object); text && text->Enabled() && !FindUiComponent<LayoutGroup>(object)) {
        v.Bytes(text->text.data(), text->text.size());
        v.Bytes(text->font.data(), text->font.size());
        v.Value(text->fontSize);
        v.Value(text->fontStyle);
        v.Value(text->characterSpacing);
        v.Value(text->lineSpacing);
        v.Value(text->richText);
    }
    return v.hash;
}

bool ContentSizeFitter::Changed() const { return Signature() != signature_; }

void ContentSizeFitter::Fit(TextMeasurer* measurer) {
    // Taken before the early returns, so an element with nothing to fit does not keep reporting a
    // change.
    signature_ = Signature();
    RectTransform* own = FindUiComponent<RectTransform>(GetGameObject());
    if (!own) return;
    Vector2 preferred;
    if (auto* group = FindUiComponent<LayoutGroup>(GetGameObject()); group && group->Enabled()) {
        preferred = group->PreferredSize();
    } else if (const Text* text = FindUiComponent<Text>(GetGameObject()); text && text->Enabled()) {
        // Measured again only when the text, the width it wraps in or its scale changed.
        const float maxWidth = horizontalFit == FitMode::PreferredSize ? 0 : own->Rect().width;
        // The width is 0 when it is the result and not a limit. The measurer is part of the key,
        // so switching to another one measures again.
        SignatureVisitor key;
        key.Value(signature_);
        key.Value(maxWidth);
        key.Value(text->PixelsPerUnit());
        key.Value(measurer);
        if (key.hash != measuredFor_) {
            measured_ = text->PreferredSize(measurer, maxWidth);
            measuredFor_ = key.hash;
        }
        preferred = measured_;
    } else {
        return;
    }
    if (horizontalFit == FitMode::PreferredSize) own->SetSizeWithCurrentAnchors(0, preferred.x);
    if (verticalFit == FitMode::PreferredSize) own->SetSizeWithCurrentAnchors(1, preferred.y);
}

void LayoutGroup::OnEnable() {
    pass_ = &GetWorld().Service<UiPass>();
    pass_->Add(*this);
}

void LayoutGroup::OnDisable() {
    if (pass_) pass_->Remove(*this);
}

void LayoutGroup::CollectChildren() {
    children_.clear();
    for (const Transform* child : GetTransform().Children()) {
        GameObject& object = child->GetGameObject();
        if (!TakesPart(object)) continue;
        if (auto* rt = FindUiComponent<RectTransform>(object)) children_.push_back(rt);
    }
}

// Covers the group's fields and which children take part, in what order, but not their sizes;
// those changes are counted by RectTransform::SizeVersion.
std::uint64_t LayoutGroup::Signature() const {
    SignatureVisitor v;
    v.Value(FieldSignature(*this));
    for (const Transform* child : GetTransform().Children())
        if (TakesPart(child->GetGameObject())) v.Value(child);
    return v.hash;
}

bool LayoutGroup::Changed() const { return Signature() != signature_; }

Vector2 LayoutGroup::PreferredSize() {
    RectTransform* own = FindUiComponent<RectTransform>(GetGameObject());
    if (!own) return {};
    CollectChildren();
    return PreferredSizeOf(children_, own->Rect());
}

void LayoutGroup::ArrangeChildren() {
    signature_ = Signature();
    RectTransform* own = FindUiComponent<RectTransform>(GetGameObject());
    if (!own) return;
    CollectChildren();
    Arrange(children_, own->Rect());
}

// The fitter may resize the group, and ArrangeChildren reads the group's rectangle, so the fitter
// has to come first.
void LayoutGroup::Rebuild() {
    if (auto* fitter = FindUiComponent<ContentSizeFitter>(GetGameObject()); fitter && fitter->Enabled()) {
        fitter->Fit(GetWorld().Service<UiPass>().GetTextMeasurer());
    }
    ArrangeChildren();
}

// With both anchors on the top-left corner the size delta is the size itself. The position is that
// of the pivot, y up: x 10, y 20, size 100 by 40 and a centred pivot give (60, -40).
void LayoutGroup::Place(RectTransform& child, float x, float y, Vector2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    const Vector2 pivot = child.Pivot();
    child.SetAnchoredPosition({x + size.x * pivot.x, -y - size.y * (1 - pivot.y)});
}

// A derived group's override has to call this one, or padding and alignment are missing from both
// the data fields and the signature.
void LayoutGroup::Reflect(FieldVisitor& v) {
    ENGINE_FIELD(v, padding);
    ENGINE_FIELD(v, childAlignment);
}

}  // namespace engine
