// What the title scene tells the player, once, when the save file could not be used as it was found.
#pragma once

#include <string>

class SaveLoadNotice {
public:
    enum class Kind {
        // The save file was damaged; the last good copy was put back (progress since that save is lost).
        RestoredFromBackup,
        // The save file was damaged and no good copy existed; a new record was started.
        StartedNew,
        // The save file could not be read (no key settings, a file system error); this run is not saved.
        SavingDisabled,
        // A save failed (a folder that cannot be written, a full disk); the next save point tries again.
        NotSaved,
    };

    Kind kind = Kind::StartedNew;
    // Where the damaged file was moved; empty when nothing was moved.
    std::string damagedFile;

    // The text shown to the player.
    std::string Message() const {
        switch (kind) {
            case Kind::RestoredFromBackup:
                return "セーブデータが壊れていたため、前回の保存データから復元しました。";
            case Kind::StartedNew:
                return "セーブデータが壊れていたため、新しいデータで始めます。";
            case Kind::SavingDisabled:
                return "セーブデータを読み込めませんでした。このプレイの記録は保存されません。";
            case Kind::NotSaved:
                return "記録を保存できませんでした。次の保存のときにもう一度試します。";
        }
        return {};
    }

    // The one line the result panel shows under the scores, in English like the rest of the panel
    // (its font has no Japanese glyphs).
    std::string ShortMessage() const {
        switch (kind) {
            case Kind::NotSaved:
            case Kind::SavingDisabled:
                return "Not saved: retrying at the next save";
            case Kind::RestoredFromBackup:
            case Kind::StartedNew:
                return "Save file restored";
        }
        return {};
    }
};
