#include "core/OstraMaker2D.h"

#include <charconv>
#include <cstring>

namespace Ostra::Utility {

void OstraMaker2D::AddEventTriggerListener(engine::EventTrigger& trigger, engine::EventTriggerType eventType,
                                           std::function<void(engine::PointerEventData&)> callback) {
    trigger.AddListener(eventType, std::move(callback));
}

std::string OstraMaker2D::CreateSerial_GameObject(std::int32_t InstId, std::int32_t poolCount) {
    std::string serial;
    CreateSerial_GameObject(serial, InstId, poolCount);
    return serial;
}

void OstraMaker2D::CreateSerial_GameObject(std::string& out, std::int32_t InstId, std::int32_t poolCount) {
    // Composed on the stack and written in one go: a pooled object writes one at every use.
    char text[LongestSerial];
    char* end = std::to_chars(text, text + LongestNumber, InstId).ptr;
    std::memcpy(end, PoolSerial.data(), PoolSerial.size());
    end = std::to_chars(end + PoolSerial.size(), text + LongestSerial, poolCount).ptr;
    out.reserve(LongestSerial);
    out.assign(text, end);
}

void OstraMaker2D::SerialWriter::Write(std::string& out, std::int32_t InstId, std::int32_t poolCount) {
    // No head is empty: it holds at least one digit and the separator.
    if (headSize_ == 0 || headId_ != InstId) {
        char* end = std::to_chars(head_, head_ + LongestNumber, InstId).ptr;
        std::memcpy(end, PoolSerial.data(), PoolSerial.size());
        headSize_ = static_cast<std::size_t>(end - head_) + PoolSerial.size();
        headId_ = InstId;
    }
    char text[LongestSerial];
    std::memcpy(text, head_, sizeof head_);
    const char* end = std::to_chars(text + headSize_, text + LongestSerial, poolCount).ptr;
    const auto size = static_cast<std::size_t>(end - text);
    // Over the last serial where it fits exactly, in a buffer that has room for the longest.
    if (out.size() == size && out.capacity() >= LongestSerial) {
        std::memcpy(out.data(), text, size);
        return;
    }
    out.reserve(LongestSerial);
    out.assign(text, size);
}

}  // namespace Ostra::Utility
