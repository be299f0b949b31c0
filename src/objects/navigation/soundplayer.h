#pragma once
// The sound player behind CSoundPreview. It needs Qt Multimedia, so it is
// built as a loadable module (libveltrano_soundpreview.so) that the page
// loads the first time a sound is to be played.
#include <QString>

class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;
    // Starts the sound without waiting; returns an empty text when it
    // started, else the reason it cannot play.
    virtual QString Play(const QString& file) = 0;
};

namespace soundmodule {

inline constexpr const char* kModule = "veltrano_soundpreview";
inline constexpr const char* kEntry = "veltrano_create_sound_player";
// The module's entry point: a new player, owned by the caller.
using Entry = ISoundPlayer* (*)();

} // namespace soundmodule
