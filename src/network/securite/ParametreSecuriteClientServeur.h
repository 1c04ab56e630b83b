// The security settings of the data server's TCP entry, applied to its
// black-list (network/acces/BlackListageClientServeur.h) and to the limiter
// of presence requests (network/udp/LimitationDemandeDePresence.h): a
// security level from 1 to 4, the authorised and forbidden address ranges
// with their categories, and two flags of how the list works.
//
// The settings text: items separated by ";", fields of an item by ":":
//   "version 1.0"                      first item; without it the text is
//                                      kept and saved but not applied
//   "NiveauSecurite:<n>"               the level
//   "BOOLEAN:GererParInterdiction:<n>" every address but the forbidden ones
//   "BOOLEAN:FiltrageDesApplications:<n>"  application kinds checked
//   "IP:<first>:<last>:<privilege>:<interdiction>"  with an address, a range
//                                      of the privilege category; with both
//                                      empty, the application kind forbidden
//                                      from the ranges of that category
// Integers are read as StrToInt reads them (a Boolean is 0 or another
// value); categories by their names ("ParametreSecuriteClientServeur_" and
// the privilege, NomCategorieParametreSecurite); any other name is the
// error category, which the list ignores.
// The default text: "version 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;
// BOOLEAN:FiltrageDesApplications:0;".
//
// A text is decoded whole before anything changes: a level or a Boolean that
// is not an integer refuses the text (EConvertError "'<x>' n'est pas une
// valeur entière correcte"), and the settings in force, the stored text and
// the list's ranges stay as they were.
//
// The levels (the list's delays, thresholds and events: NiveauxSecurite.h):
//
// | level | presence answers a second / limitation (s) | report every |
// |-------|--------------------------------------------|--------------|
// | 1     | 1000 / 0                                   | off          |
// | 2, 3  | 200 / 5, 100 / 20                          | 30 min       |
// | 4     | 50 / 30                                    | 10 min       |
//
// A level outside 1 to 4 leaves the list's thresholds, delays and events and
// the limiter as they were and switches the report off. At every level the
// flags follow: by address only (not the machine mode): the address takes
// the machine's threshold, delay and exit value; in the machine mode the
// address's threshold is ten times the machine's; without black-listing
// both thresholds are multiplied by 1000 (saturated).
//
// The report of connected addresses (at each tick of the report timer):
// appended to the file "<data folder>/<sub-folder>/<log name>/yyyy-mm-dd.log"
// of the day (the module gives "Journaux" and "connexions_serveur"): when
// the file is still empty, an HTML head (the UTF-8 byte-order mark,
// "<HTML>", the style of the lists' tables, "<BODY class=body>", "Suivi des
// connexions du <date>"); then a rule with the time, the presence limiter's
// table and the black-list's table of addresses. The file of yesterday is
// the statistics provider "ConnexionsTCP". What survives a crash: each
// report is handed to the system in one write as it is made (nothing is
// flushed to the disk), so a crash of the program loses at most the report
// being written, and earlier reports stay; a folder or file that cannot be
// written loses that report only (the next tick tries again).
//
// Stored in the configuration store's section "PARAMETRESSECURITECLIENTSERVEUR":
// "TOUSPARAMETRES" (the text), "MODEPASDEBLACKLISTAGE" and "MODEMACHINE"
// ("true" or "false"). Every change is saved at once. What survives a crash
// is the store's: it rewrites its file whole, so a crash during a save may
// leave a store that no longer reads, and the next start takes the defaults.
//
// Threads: the main thread. Ownership: self-freeing and counted; the list
// and the limiter are not owned (they outlive the settings' use of them).
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/diagnostics/JournalPeriodique.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

class TClassBlackListageClientServeur;
class TClassLimitationDemandeDePresence;
class TMinuterie;
struct IPersistanceParametresApplicatif;

// The categories of address ranges, in their order (the list's privileges).
enum class TypeParametreSecuriteClientServeur : uint8_t {
  ParametreSecuriteClientServeur_Erreur,
  ParametreSecuriteClientServeur_Aucune,
  ParametreSecuriteClientServeur_AdresseControlee,
  ParametreSecuriteClientServeur_AdressePrivilegiee,
  ParametreSecuriteClientServeur_AdresseInderdite,
  ParametreSecuriteClientServeur_AdresseServeur,
  ParametreSecuriteClientServeur_AdresseServeurHttp,
  ParametreSecuriteClientServeur_AdresseRelais,
  ParametreSecuriteClientServeur_AdresseServiceWeb,
  ParametreSecuriteClientServeur_AdresseClient
};
// The category of an exact name; the error category for any other text.
TypeParametreSecuriteClientServeur CategorieParametreSecurite(const QString& ANom);
QString NomCategorieParametreSecurite(TypeParametreSecuriteClientServeur ACategorie);

inline const QString cTexteParametresSecuriteParDefaut =
    QStringLiteral("version 1.0;NiveauSecurite:3;BOOLEAN:GererParInterdiction:1;BOOLEAN:FiltrageDesApplications:0;");

// What a settings text says, decoded whole.
struct TypeParametresSecuriteDecodes {
  struct TypePlage {
    QString Debut;
    QString Fin;
    TypeParametreSecuriteClientServeur Privilege;
    TypeParametreSecuriteClientServeur Interdiction;
  };
  bool Version = false;  // the first item is "version 1.0": the rest applies
  bool NiveauDonne = false;
  int32_t Niveau = 0;
  bool GererParInterdictionDonne = false;
  bool GererParInterdiction = true;
  bool FiltrageDonne = false;
  bool FiltrageDesApplications = false;
  std::vector<TypePlage> Plages;  // in the text's order
};
// Decodes ATexte (without the version item, only Version = false is
// answered); EConvertError on a level or Boolean that is not an integer.
TypeParametresSecuriteDecodes DecoderParametresSecurite(const QString& ATexte);

struct IAdminParametresSecuriteClientServeur : virtual IInterface {
  KS_INTERFACE(IAdminParametresSecuriteClientServeur, "{6C1D8E42-93A7-4B5F-8E20-D47A1C3B9F65}")
  virtual QString GetTousParametres() = 0;
  virtual QString GetTexteAffichage() = 0;
  virtual void SetTousParametres(const QString& AValeur) = 0;
  virtual bool GetModePasDeBlacklistage() = 0;
  virtual void SetModePasDeBlacklistage(bool AValeur) = 0;
  virtual bool GetModeMachine() = 0;
  virtual void SetModeMachine(bool AValeur) = 0;
  virtual int32_t GetNiveauSecurite() = 0;
  // Stores the value only (applied by the next settings text).
  virtual void SetNiveauSecurite(int32_t AValeur) = 0;

 protected:
  ~IAdminParametresSecuriteClientServeur() = default;
};

class TParametreSecuriteClientServeur : public TObjetInterfacable,
                                         public virtual IAdminParametresSecuriteClientServeur,
                                         public virtual IFournisseurLogStatistiques {
  KS_CLASSE_DECLAREE(TParametreSecuriteClientServeur, TObjetInterfacable)
  KS_INTERFACES(IAdminParametresSecuriteClientServeur, IFournisseurLogStatistiques)
 public:
  // The defaults, the report timer off (30 min), then the stored settings
  // (Charger). APersistance may be nil: nothing is read or saved.
  TParametreSecuriteClientServeur(IPersistanceParametresApplicatif* APersistance, bool AMalusConnexionReduit);
  ~TParametreSecuriteClientServeur() override;

  // Keeps the list and the limiter (either may be nil), then applies the
  // level and flags in force to them.
  void Appliquer(TClassBlackListageClientServeur* ABlackListe, TClassLimitationDemandeDePresence* ALimitation);
  // Reads the store again and applies its text (SetTousParametres); a text
  // that does not read raises EConvertError and the text in force stays.
  void Recharger();
  // The report timer follows the level: on at levels 2 to 4, every 10 min at
  // level 4 and 30 min otherwise; off at any other level.
  void ArmerTimerRapport();
  // Reads the section (the text and the two modes when present); saves it
  // when the section or one of its values was missing.
  void Charger();
  // Writes the three values and saves the store.
  void Enregistrer();

  QString GetTousParametres() override { return FTousParametres; }
  QString GetTexteAffichage() override;
  // Nothing for an empty text. Decoded first (refused whole on an error);
  // then kept and saved; when the text carries the version, the list's
  // ranges are replaced by its own and its items applied, then the level
  // and flags (without it, nothing in force changes).
  void SetTousParametres(const QString& AValeur) override;
  bool GetModePasDeBlacklistage() override { return FModePasDeBlacklistage; }
  // Stores the mode; with a list attached, empties it and applies the level
  // again; then saves.
  void SetModePasDeBlacklistage(bool AValeur) override;
  bool GetModeMachine() override { return FModeMachine; }
  void SetModeMachine(bool AValeur) override;
  int32_t GetNiveauSecurite() override { return FNiveauSecurite; }
  void SetNiveauSecurite(int32_t AValeur) override { FNiveauSecurite = AValeur; }

  // The report's folder: ASousRepertoire, then ANomJournal, under the data
  // folder of the registered special folders.
  void SetSousRepertoire(const QString& AValeur) { FSousRepertoire = AValeur; }
  void SetNomJournal(const QString& AValeur) { FNomJournal = AValeur; }
  // The report file of the day of ADate; empty without a data folder.
  QString CheminRapport(TDateTime ADate) const;
  // Appends one report to the file of today (the head first when the file
  // is empty); false when it could not be written (that report is lost).
  // Never raises: the timer runs it.
  bool EcrireRapport();

  // The statistics provider: the report file of yesterday, "ConnexionsTCP".
  QString GetCheminLogHier() override;
  QString GetNomRepertoireStatistiques() override { return QStringLiteral("ConnexionsTCP"); }

  bool GererParInterdiction() const { return FGererParInterdiction; }
  bool FiltrageDesApplications() const { return FFiltrageDesApplications; }
  const TMinuterie& TimerRapport() const { return *FTimerRapport; }

 private:
  void AppliquerAuBlacklistage();
  void AppliquerALimitationPresence();

  Ptr<IPersistanceParametresApplicatif> FPersistance;
  TClassBlackListageClientServeur* FBlackListe = nullptr;
  TClassLimitationDemandeDePresence* FLimitationPresence = nullptr;
  QString FTousParametres = cTexteParametresSecuriteParDefaut;
  QString FSousRepertoire;
  QString FNomJournal;
  bool FMalusConnexionReduit;
  bool FModePasDeBlacklistage = false;
  bool FModeMachine = false;
  std::unique_ptr<TMinuterie> FTimerRapport;
  bool FGererParInterdiction = true;
  bool FFiltrageDesApplications = false;
  int32_t FNiveauSecurite = 3;
};

}  // namespace ks
