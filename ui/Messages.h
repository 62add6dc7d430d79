#pragma once
// The written words of the grown-ups' panel and the gates, one catalogue per language
// (ui/MessageCatalogues.cpp). Code asks for a message by its id; the catalogue of the language in
// use answers. Every catalogue holds every message (the compiler checks that each table names
// every field; a test checks that none is empty and that each fits its place in every language).
#include <array>
#include <string_view>

namespace tiltopia {

enum class Message {
  SettingsTitle,
  Music,
  Sounds,
  FingerHint,
  TiltGravity,
  ParentLock,
  SecureLock,
  Language,
  Save,
  AnswerToUnlock,      // the one-question gate's prompt
  AnswerBothToUnlock,  // the two-question gate's prompt
};

inline constexpr std::array kAllMessages{
    Message::SettingsTitle, Message::Music,      Message::Sounds,   Message::FingerHint,
    Message::TiltGravity,   Message::ParentLock, Message::SecureLock, Message::Language,
    Message::Save,          Message::AnswerToUnlock, Message::AnswerBothToUnlock};

/// inMessage in the language with code inLanguage (English when there is no such catalogue).
std::string_view Text(Message inMessage, std::string_view inLanguage);
/// inMessage in the language in use (Language::Current).
std::string_view Text(Message inMessage);
/// Whether a catalogue exists for this exact code.
bool HasCatalogue(std::string_view inLanguage);

}  // namespace tiltopia
