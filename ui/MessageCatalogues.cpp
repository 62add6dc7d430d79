// The message catalogues: one table per language, every message in each. Keep each text short: it
// must fit its place in the panel or gate at its text size (the tests measure every one in the
// font the toy draws with). A row label of a check box has about 680 pixels of a panel 1080 wide,
// a slider's row label about 380, the gates' prompt 840.
#include <string_view>

#include "ui/Language.h"
#include "ui/Messages.h"

namespace tiltopia {
namespace {

// One language's texts, held as views of string literals, so they stay valid for the whole run. A
// new message needs an enumerator and an entry in kAllMessages, a field here, a text in each table
// and a case in From. The tables use designated initializers, which must follow the order of these
// fields; a field left out becomes an empty view.
struct Catalogue {
  // The search key. It must match the code in Language.cpp to the letter: written "pt-br" here,
  // the Brazilian table would not be found and its users would read English.
  std::string_view language;
  std::string_view settingsTitle;
  std::string_view music;
  std::string_view sounds;
  std::string_view fingerHint;
  std::string_view tiltGravity;
  std::string_view parentLock;
  std::string_view secureLock;
  // The text for Message::Language. It cannot be called "language", since that name is taken by
  // the key above.
  std::string_view languageLabel;
  std::string_view save;
  std::string_view answerToUnlock;
  std::string_view answerBothToUnlock;
};

// English must stay first, because Text falls back to entry 0. The other tables are found by their
// code, so their order has no effect. Nothing here ties the list to the one in Language.cpp: a
// language added there without a table can still be chosen, but its texts appear in English.
constexpr Catalogue kCatalogues[] = {
    {.language = "en",
     .settingsTitle = "Settings",
     .music = "Music",
     .sounds = "Sounds",
     .fingerHint = "Finger hint",
     .tiltGravity = "Tilt gravity",
     .parentLock = "Parent lock",
     .secureLock = "Secure lock",
     .languageLabel = "Language",
     .save = "Save",
     .answerToUnlock = "Answer To Unlock Settings",
     .answerBothToUnlock = "Answer Both To Unlock Settings"},
    {.language = "de",
     .settingsTitle = "Einstellungen",
     .music = "Musik",
     .sounds = "Geräusche",
     .fingerHint = "Fingerhinweis",
     .tiltGravity = "Neige-Schwerkraft",
     .parentLock = "Elternsperre",
     .secureLock = "Doppelte Sperre",
     .languageLabel = "Sprache",
     .save = "Speichern",
     .answerToUnlock = "Zum Entsperren Aufgabe lösen",
     .answerBothToUnlock = "Zum Entsperren beide lösen"},
    {.language = "fr",
     .settingsTitle = "Réglages",
     .music = "Musique",
     .sounds = "Sons",
     .fingerHint = "Aide du doigt",
     .tiltGravity = "Gravité inclinée",
     .parentLock = "Contrôle parental",
     .secureLock = "Verrou renforcé",
     .languageLabel = "Langue",
     .save = "Enregistrer",
     .answerToUnlock = "Répondez pour déverrouiller",
     .answerBothToUnlock = "Répondez aux deux pour ouvrir"},
    {.language = "es",
     .settingsTitle = "Ajustes",
     .music = "Música",
     .sounds = "Sonidos",
     .fingerHint = "Pista del dedo",
     .tiltGravity = "Gravedad al inclinar",
     .parentLock = "Control parental",
     .secureLock = "Bloqueo seguro",
     .languageLabel = "Idioma",
     .save = "Guardar",
     .answerToUnlock = "Responde para desbloquear",
     .answerBothToUnlock = "Responde ambas para abrir"},
    {.language = "it",
     .settingsTitle = "Impostazioni",
     .music = "Musica",
     .sounds = "Suoni",
     .fingerHint = "Aiuto col dito",
     .tiltGravity = "Gravità inclinando",
     .parentLock = "Blocco genitori",
     .secureLock = "Blocco sicuro",
     .languageLabel = "Lingua",
     .save = "Salva",
     .answerToUnlock = "Rispondi per sbloccare",
     .answerBothToUnlock = "Rispondi a entrambe per aprire"},
    {.language = "pt",
     .settingsTitle = "Definições",
     .music = "Música",
     .sounds = "Sons",
     .fingerHint = "Dica do dedo",
     .tiltGravity = "Gravidade ao inclinar",
     .parentLock = "Controlo parental",
     .secureLock = "Bloqueio seguro",
     .languageLabel = "Idioma",
     .save = "Guardar",
     .answerToUnlock = "Responda para desbloquear",
     .answerBothToUnlock = "Responda às duas para abrir"},
    {.language = "pt-BR",
     .settingsTitle = "Configurações",
     .music = "Música",
     .sounds = "Sons",
     .fingerHint = "Dica do dedo",
     .tiltGravity = "Gravidade ao inclinar",
     .parentLock = "Controle dos pais",
     .secureLock = "Bloqueio seguro",
     .languageLabel = "Idioma",
     .save = "Salvar",
     .answerToUnlock = "Responda para desbloquear",
     .answerBothToUnlock = "Responda às duas para abrir"},
    {.language = "nl",
     .settingsTitle = "Instellingen",
     .music = "Muziek",
     .sounds = "Geluiden",
     .fingerHint = "Vingerhint",
     .tiltGravity = "Kantelzwaartekracht",
     .parentLock = "Ouderslot",
     .secureLock = "Dubbel slot",
     .languageLabel = "Taal",
     .save = "Opslaan",
     .answerToUnlock = "Antwoord om te ontgrendelen",
     .answerBothToUnlock = "Beantwoord beide om te openen"},
    {.language = "da",
     .settingsTitle = "Indstillinger",
     .music = "Musik",
     .sounds = "Lyde",
     .fingerHint = "Fingerhjælp",
     .tiltGravity = "Vip-tyngdekraft",
     .parentLock = "Forældrelås",
     .secureLock = "Dobbelt lås",
     .languageLabel = "Sprog",
     .save = "Gem",
     .answerToUnlock = "Svar for at låse op",
     .answerBothToUnlock = "Svar på begge for at låse op"},
    {.language = "nb",
     .settingsTitle = "Innstillinger",
     .music = "Musikk",
     .sounds = "Lyder",
     .fingerHint = "Fingerhjelp",
     .tiltGravity = "Tyngde ved helling",
     .parentLock = "Foreldrelås",
     .secureLock = "Dobbel lås",
     .languageLabel = "Språk",
     .save = "Lagre",
     .answerToUnlock = "Svar for å låse opp",
     .answerBothToUnlock = "Svar på begge for å låse opp"},
    {.language = "sv",
     .settingsTitle = "Inställningar",
     .music = "Musik",
     .sounds = "Ljud",
     .fingerHint = "Fingertips",
     .tiltGravity = "Lutningsgravitation",
     .parentLock = "Föräldralås",
     .secureLock = "Dubbelt lås",
     .languageLabel = "Språk",
     .save = "Spara",
     .answerToUnlock = "Svara för att låsa upp",
     .answerBothToUnlock = "Svara på båda för att låsa upp"},
    {.language = "fi",
     .settingsTitle = "Asetukset",
     .music = "Musiikki",
     .sounds = "Äänet",
     .fingerHint = "Sormivihje",
     .tiltGravity = "Kallistuspainovoima",
     .parentLock = "Lapsilukko",
     .secureLock = "Tuplalukko",
     .languageLabel = "Kieli",
     .save = "Tallenna",
     .answerToUnlock = "Vastaa avataksesi",
     .answerBothToUnlock = "Vastaa molempiin avataksesi"},
    {.language = "pl",
     .settingsTitle = "Ustawienia",
     .music = "Muzyka",
     .sounds = "Dźwięki",
     .fingerHint = "Podpowiedź palca",
     .tiltGravity = "Grawitacja przechyłu",
     .parentLock = "Blokada rodzica",
     .secureLock = "Podwójna blokada",
     .languageLabel = "Język",
     .save = "Zapisz",
     .answerToUnlock = "Rozwiąż, aby odblokować",
     .answerBothToUnlock = "Rozwiąż oba, aby odblokować"},
    {.language = "cs",
     .settingsTitle = "Nastavení",
     .music = "Hudba",
     .sounds = "Zvuky",
     .fingerHint = "Nápověda prstem",
     .tiltGravity = "Gravitace náklonem",
     .parentLock = "Rodičovský zámek",
     .secureLock = "Dvojitý zámek",
     .languageLabel = "Jazyk",
     .save = "Uložit",
     .answerToUnlock = "Odpověz pro odemčení",
     .answerBothToUnlock = "Odpověz na obě pro odemčení"},
    {.language = "tr",
     .settingsTitle = "Ayarlar",
     .music = "Müzik",
     .sounds = "Sesler",
     .fingerHint = "Parmak ipucu",
     .tiltGravity = "Eğim yerçekimi",
     .parentLock = "Ebeveyn kilidi",
     .secureLock = "Çift kilit",
     .languageLabel = "Dil",
     .save = "Kaydet",
     .answerToUnlock = "Kilidi açmak için yanıtla",
     .answerBothToUnlock = "Kilidi açmak için ikisini yanıtla"},
};

// Unlike Language::Find, this compares letter case too, so "PT-BR" is found there and not here.
// Pass a code in the spelling that Language's functions return.
const Catalogue* Find(std::string_view inLanguage) {
  for (const Catalogue& c : kCatalogues) {
    // The whole code has to match, so "pt" never picks the "pt-BR" table or the other way round.
    // The pointer refers to the constant array and does not expire.
    if (c.language == inLanguage) return &c;
  }
  // Null leaves the fallback to the caller: Text turns it into English, while HasCatalogue reports
  // it as false.
  return nullptr;
}

// The one place where a message id meets its field. The view returned refers to the literal behind
// the field, so it does not depend on how long the caller keeps the reference.
std::string_view From(const Catalogue& inCatalogue, Message inMessage) {
  // There is no default case, so a compiler that checks switches over enums can warn when a new
  // message has no case here.
  switch (inMessage) {
    case Message::SettingsTitle: return inCatalogue.settingsTitle;
    case Message::Music: return inCatalogue.music;
    case Message::Sounds: return inCatalogue.sounds;
    case Message::FingerHint: return inCatalogue.fingerHint;
    case Message::TiltGravity: return inCatalogue.tiltGravity;
    case Message::ParentLock: return inCatalogue.parentLock;
    case Message::SecureLock: return inCatalogue.secureLock;
    case Message::Language: return inCatalogue.languageLabel;
    case Message::Save: return inCatalogue.save;
    case Message::AnswerToUnlock: return inCatalogue.answerToUnlock;
    case Message::AnswerBothToUnlock: return inCatalogue.answerBothToUnlock;
  }
  // Reached only by a value that is no enumerator, such as a cast integer. It gets an empty text,
  // where running off the end of the function would be undefined behaviour.
  return {};
}

}  // namespace

// For Message::Save, "pt-BR" gives "Salvar", "pt" gives "Guardar", and "ja", which has no table,
// gives the English "Save".
std::string_view Text(Message inMessage, std::string_view inLanguage) {
  const Catalogue* c = Find(inLanguage);
  // The fallback swaps the whole table, not single messages: an empty text in a table that was
  // found is returned empty, not replaced by the English one.
  return From(c != nullptr ? *c : kCatalogues[0], inMessage);
}

// Reads the language at the moment of the call. A text fetched earlier does not follow a later
// change of Language::Current, but it stays readable, since it points at a literal and not into
// that string.
std::string_view Text(Message inMessage) { return Text(inMessage, Language::Current); }

// Tells a real table from the fallback, which the result of Text cannot show. It is true for "en"
// itself and false for "EN".
bool HasCatalogue(std::string_view inLanguage) { return Find(inLanguage) != nullptr; }

}  // namespace tiltopia
