// The iCalendar writer: builds in memory the text of one calendar (a header,
// its events, the closing line), one calendar after another. It knows nothing
// of the planning; the timetable export (SupExportICAL.h) derives from it.
//
// Two profiles:
// - RFC5545: valid iCalendar (RFC 5545): lines folded at 75 octets (CR LF
//   and a blank, never inside a UTF-8 sequence), TEXT values escaped ("\",
//   ";", "," and line breaks; the callers' backslash-n marks become "\n",
//   other control characters dropped), DTSTAMP, LAST-MODIFIED, X-CALSTART
//   and X-CALEND in UTC, CALSCALE written.
// - CommeSpecifie: the files the earlier clients read, byte for byte: no
//   folding, no CALSCALE, those four stamps in local time marked Z, and
//   "\", ";" and double quotes deleted from the texts.
// In both, timed events are in UTC when told to honour the time zone
// (DTSTART:20150202T073000Z) and floating local times otherwise; all-day
// events are dates. Lines end in CR LF, the last one too.
#pragma once

#include <QString>
#include <QStringList>
#include <QTimeZone>

#include "core/objects/TypesDeBase.h"
#include "impression/ical/FuseauHoraire.h"
#include "model/calendrier/Domaine.h"

namespace ks {

enum class TypeProfilICal : uint8_t { RFC5545, CommeSpecifie };

// One event handed to the writer.
struct TypeEvenementICal {
  QString Categorie;
  // The last change; 0 when there is none (no LAST-MODIFIED).
  TDateTime DateModification;
  // The first part of the UID.
  QString Identifiant;
  // An all-day event: its first day and the day after its last; 0 for a timed event.
  TDateTime DateDebut;
  // A timed event: local start and end, "yyyymmddThhnnss".
  QString StrDateDebut;
  TDateTime DateFin;
  QString StrDateFin;
  QString Sommaire;
  QString Emplacement;
  // A line break is the two characters backslash and n.
  QString Description;
};

// The base of the lists of things an export writes.
class TListeExportIcal {
 public:
  virtual ~TListeExportIcal() = default;
};

class TExportIcal {
 public:
  // AFuseauHoraire: the zone timed events are converted in when
  // AGestionFuseauHoraire (the process's, read once per run; an invalid zone
  // leaves the local texts as they are).
  TExportIcal(const TypeDomaine& ADomaine, QString ARepertoire, bool AAvecDateCreation, bool AGestionFuseauHoraire,
              QTimeZone AFuseauHoraire = TMethodesFuseauHoraire::FuseauDuProcessus(),
              TypeProfilICal AProfil = TypeProfilICal::RFC5545);
  virtual ~TExportIcal() = default;

  TypeProfilICal Profil() const { return FProfil; }

  // Calling order for one calendar: AjouterEntete, AjouterEvenement for each
  // event, TerminerCalendrier. An exception while an event is added leaves
  // the lines appended before it.
  void AjouterEntete(const QString& AProduit, const QString& ANom, TDateTime ADateDebut, TDateTime ADateFin,
                     const QString& ADescription);
  void AjouterEvenement(const TypeEvenementICal& AEvenement);
  // The whole text (each line followed by CR LF) into ASource; the line list
  // is emptied for the next calendar.
  void TerminerCalendrier(QString& ASource);

  // ";LANGUAGE=" and the language code (a resource text, "fr").
  static QString ParametreLangue();
  // A when B is blank; B when A is blank; else A, ASeparateur, B. Blank:
  // empty once spaces and control characters are trimmed.
  static QString ConcatenerTextes(const QString& A, const QString& B, const QString& ASeparateur);
  // True for the hour labels "00h00" and "0h00".
  static bool EstHeureMinuit(const QString& AHeure);
  // A TEXT value under the profile's rule.
  QString EchapperTexte(const QString& ATexte) const;
  // "yyyymmddThhnnss" (local) to "yyyymmddThhnnssZ" in the zone. The
  // seconds are not read. EConvertError for digits that are no number; an
  // Exception for a local time the zone refuses; the text unchanged when
  // the zone is invalid.
  QString DateHeureLocaleEnUtc(const QString& ADateHeure) const;

  // "yyyymmddThhnnssZ" and "yyyymmdd" of a TDateTime, as it stands.
  static QString FormatHorodatage(TDateTime ADate);
  static QString FormatDate(TDateTime ADate);
  // One line of the RFC 5545 profile folded at 75 octets of UTF-8 (CR LF
  // and a blank before each continuation), never inside a character.
  static QString PlierLigne(const QString& ALigne);

 protected:
  // A local TDateTime stamped for the profile: in UTC (RFC5545; a local
  // time skipped by the zone taken at the offset before it), or local
  // marked Z.
  QString HorodatageLocal(TDateTime ALocal) const;
  QString HorodatageMaintenant() const;

  bool FAvecDateCreation;
  TypeDomaine FDomaine;
  QStringList FSourceCalendrier;
  QString FRepertoire;
  bool FGestionFuseauHoraire;
  QTimeZone FFuseauHoraire;
  TypeProfilICal FProfil;
};

}  // namespace ks
