#pragma once
// Plays a sound file for the navigation bar's Style page. Where the sound
// cannot be played here (no multimedia support in this build, a format the
// player does not take, no audio output), Play says why instead.
#include <QObject>
#include <QString>

class CSoundPreview : public QObject
{
    Q_OBJECT
public:
    explicit CSoundPreview(QObject* parent = nullptr);
    ~CSoundPreview() override;

    // Starts the sound without waiting; returns an empty text when it
    // started, else the reason it cannot play.
    QString Play(const QString& file);
    static bool IsAvailable();

private:
    struct Impl;
    Impl* m_impl;
};
