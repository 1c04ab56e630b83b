// Event journals: what an administrator must be able to read afterwards
// (start and stop, base operations, backups, imports, security events).
//
// An event has a category (declared beforehand, with an activation level), a
// priority text (RS_Priorite...), a title, a detail and a level; a journal
// records it when the category is declared and its activation level is at
// least the event's level. Every journal starts with the category "Interne".
//
// Two journals receive the events:
//  - TJournalEvenementsHTML appends each event to a file (folder
//    "JournalEvenements" of the application's data folder, "Journal.log")
//    that opens in a browser as a sortable, filterable table: the file starts
//    with a fixed page (byte-order mark, style sheet, script) left open, and
//    each event is one SCRIPT element calling AjouterEvenement with seven
//    JavaScript string literals. Every value is escaped so that no text can
//    end the literal or the element (see EncoderLitteralJavaScript). Past
//    1000000 bytes the file is copied to "Backup_dd_mm_yy__hh_mm_ss_zzz.log",
//    emptied and started again; 10 backups are kept.
//  - TJournalEvenementsWindows reports each event to the machine's system log
//    through TEventLogger and a sink that tests replace (ISortieJournalSysteme,
//    JournalSysteme.h: the syslog socket "/dev/log").
// TJournaux sends each event to both (IJournauxEvenements); the product
// layer publishes it in the extension dictionary.
//
// Journals never raise to their callers when they write: a failure loses the
// event, and an undeclared category drops it. The file is opened with full
// sharing, so several processes of the program may append to one journal.
//
// Threads: the main thread. Journals are counted, self-freeing objects.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ObjetInterfacable.h"
#include "core/system/JournalSysteme.h"
#include "core/types/TypeInfo.h"

namespace ks {

class TAssociationStringObject;
class TFormateurTexte;
class TStream;

enum class TypeGenreJournalEvenement : uint8_t { GJE_HTML, GJE_Windows };
KS_TYPE_ENUM(TypeGenreJournalEvenement, GJE_HTML, GJE_Windows)

// The priority texts, as they are written in the journals.
QString RS_PrioriteInfo();            // "Informations"
QString RS_PrioriteWarning();         // "Avertissement"
QString RS_PrioriteErreur();          // "Anomalie"
QString RS_PrioriteSuccesSecurite();  // "SuccesSecurite"
QString RS_PrioriteEchecSecurite();   // "EchecSecurite"

// The key, name and description of the category every journal starts with.
inline const QString cCategorieInterne = QStringLiteral("Interne");

class TCategorie : public TObject {
  KS_CLASSE_DECLAREE(TCategorie, TObject)
 public:
  // True when an event of level ANiveau is recorded in this category.
  bool EstActive(uint32_t ANiveau) const { return FNiveauActivation >= ANiveau; }

  QString FIdent;
  QString FNom;
  QString FDescription;
  bool FObligatoire = false;
  int32_t FIDMessages = 0;  // the event identifier in the system log
  uint32_t FNiveauActivation = 0;
  uint32_t FNiveauActivationMax = 0;
};

struct IJournalEvenements : virtual IInterface {
  KS_INTERFACE(IJournalEvenements, "{D7A4398F-67B2-434D-9801-1F4E274D01F7}")
  // Records an event when its category is declared and active at ANiveau.
  virtual void EcrireEvenement(const QString& ACategorie, const QString& APriorite, const QString& ATitre,
                               const QString& ADetail, uint32_t ANiveau) = 0;
  // Declares a category under AIdent, replacing one of the same key.
  virtual void DeclarerCategorie(const QString& AIdent, const QString& ANom, const QString& ADescription,
                                 int32_t AIDMessages, bool AObligatoire, uint32_t ANiveauActivationMax,
                                 uint32_t ANiveauActivation) = 0;
  // Shows the journal to the user, as far as the system allows.
  virtual void Afficher() = 0;
  // Sets the activation level of the category AIdent; answers it (nil when absent).
  virtual TCategorie* SetNiveauActivation(const QString& AIdent, uint32_t ANiveau) = 0;

 protected:
  ~IJournalEvenements() = default;
};

struct IJournalEvenementsFichier : virtual IJournalEvenements {
  KS_INTERFACE(IJournalEvenementsFichier, "{703830A6-5632-4D27-937A-C415926AC6D7}")
  // The journal file's path.
  virtual QString NomFichier() = 0;
  // The open journal file (opened when needed); nil when it cannot be opened.
  virtual TStream* Flux() = 0;
  // The number of backups kept.
  virtual int32_t NombreSauvegardes() = 0;
  virtual void SetNombreSauvegardes(int32_t ANombre) = 0;

 protected:
  ~IJournalEvenementsFichier() = default;
};

class TCustomJournalEvenements : public TObjetInterfacable, public virtual IJournalEvenements {
  KS_CLASSE_DECLAREE(TCustomJournalEvenements, TObjetInterfacable)
  KS_INTERFACES(IJournalEvenements)
 public:
  // Self-freeing, with the category "Interne" (message 1, mandatory, levels 1).
  TCustomJournalEvenements();
  ~TCustomJournalEvenements() override;

  void DeclarerCategorie(const QString& AIdent, const QString& ANom, const QString& ADescription,
                         int32_t AIDMessages, bool AObligatoire, uint32_t ANiveauActivationMax,
                         uint32_t ANiveauActivation) override;
  TCategorie* SetNiveauActivation(const QString& AIdent, uint32_t ANiveau) override;
  // The category AIdent; nil when absent.
  TCategorie* Categorie(const QString& AIdent) const;
  // The category AIdent when it records events of level ANiveau; else nil.
  TCategorie* CategorieActive(const QString& AIdent, uint32_t ANiveau) const;

 protected:
  void Destroy() override;

 private:
  Detenu<TAssociationStringObject> FCategories;  // owns the categories
};

class TJournalEvenementsHTML : public TCustomJournalEvenements, public virtual IJournalEvenementsFichier {
  KS_CLASSE_DECLAREE(TJournalEvenementsHTML, TCustomJournalEvenements)
  KS_INTERFACES(IJournalEvenementsFichier)
 public:
  // The journal ADossier/ASousDossier/ANomBase.log, each part optional:
  // ADossier defaults to the application's data folder (IDossierSpecial of
  // the extension dictionary, which must then be published), ASousDossier to
  // "JournalEvenements", ANomBase to "Journal". Creates the folder.
  explicit TJournalEvenementsHTML(const QString& ADossier = {}, const QString& ANomBase = {},
                                  const QString& ASousDossier = {});
  ~TJournalEvenementsHTML() override;

  // Appends the event (see the unit's header); never raises.
  void EcrireEvenement(const QString& ACategorie, const QString& APriorite, const QString& ATitre,
                       const QString& ADetail, uint32_t ANiveau) override;
  // Writes the fixed page when the file is missing, then copies the journal
  // to the temporary folder as ANomBase.html for a browser. No browser is
  // started: a server has no one to show it to.
  void Afficher() override;
  QString NomFichier() override;
  TStream* Flux() override;
  int32_t NombreSauvegardes() override { return FNombreSauvegardes; }
  void SetNombreSauvegardes(int32_t ANombre) override { FNombreSauvegardes = ANombre; }

  // The journal's folder, with its final '/'.
  const QString& Dossier() const { return FDossier; }
  // The path of the copy Afficher makes.
  QString NomCopieAffichage() const;

  // The fixed page that starts every journal file (without byte-order mark).
  static QString PageFixe();
  // The text appended for one event: a SCRIPT element calling AjouterEvenement.
  static QString TexteEvenement(const QString& AProcessus, const QString& ACategorie, const QString& APriorite,
                                const QString& ATitre, const QString& ADetail, const QString& ADate,
                                const QString& AHeure);

 protected:
  void Destroy() override;

 private:
  // Opens the file (creating it with its page when missing); false when it cannot be.
  bool Ouvrir();
  void Fermer();
  void Rotation(const QString& AProcessus, const QString& ADate, const QString& AHeure);
  void SupprimerSauvegardeAncienne();
  void Ajouter(const QString& ATexte);

  QString FDossier;  // with its final '/'
  QString FNomBase;
  QString FExtension = QStringLiteral(".log");
  QString FPrefixeSauvegarde = QStringLiteral("Backup");
  QString FDossierTemporaire;
  int64_t FTailleMax = 1000000;
  int32_t FNombreSauvegardes = 10;
  Detenu<TFormateurTexte> FFormateur;  // owns the open file; nil until first use
};

// A JavaScript string literal (in double quotes) that holds ATexte and can
// neither end itself nor the SCRIPT element around it: "\" becomes "\\", a
// double quote "\"", an apostrophe "\'", CR LF "\n", and "<", ">", "&", every
// other control character, U+2028 and U+2029 a "\uXXXX" escape.
QString EncoderLitteralJavaScript(const QString& ATexte);

// ---------------------------------------------------------------------------
// The system log.

class TEventLogger : public TObject {
  KS_CLASSE_DECLAREE(TEventLogger, TObject)
 public:
  // Events of the source ANomSource, to ASortie (the syslog when nil).
  explicit TEventLogger(const QString& ANomSource, ISortieJournalSysteme* ASortie = nullptr);
  // Gives the log back when it was reached.
  ~TEventLogger() override;
  TEventLogger(const TEventLogger&) = delete;
  TEventLogger& operator=(const TEventLogger&) = delete;

  // Reports AMessage; the log is reached at the first event, and again at
  // the next one when that failed (the event is then lost). Never raises.
  void LogMessage(const QString& AMessage, uint32_t AEventType, uint32_t AMessageID, uint16_t ACategorie);
  void EcrireMessageErreur(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie);
  void EcrireMessageAvertissement(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie);
  void EcrireMessageInformation(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie);
  void EcrireMessageSuccesSecurite(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie);
  void EcrireMessageEchecSecurite(const QString& AMessage, uint32_t AMessageID, uint16_t ACategorie);

  const QString& NomSource() const { return FNomSource; }

 private:
  QString FNomSource;
  Ptr<ISortieJournalSysteme> FSortie;
  bool FHandleMessage = false;  // the log was reached
};

// The source name of a program: its file name without folder, its extension
// replaced by one blank ("/opt/ks/KsServeur" gives "KsServeur ").
QString NomSourceEvenements(const QString& ACheminProgramme);
// The event type of a priority text; any text outside the five is an error.
uint32_t TypeEvenementDePriorite(const QString& APriorite);

class TJournalEvenementsWindows : public TCustomJournalEvenements {
  KS_CLASSE_DECLAREE(TJournalEvenementsWindows, TCustomJournalEvenements)
 public:
  // The system log of this program (NomSourceEvenements), through ASortie
  // (the syslog when nil).
  explicit TJournalEvenementsWindows(ISortieJournalSysteme* ASortie = nullptr);

  // Reports "key\ntitle\ndetail\n" with the category's message number as
  // event identifier, event category 0, the type of the priority.
  void EcrireEvenement(const QString& ACategorie, const QString& APriorite, const QString& ATitre,
                       const QString& ADetail, uint32_t ANiveau) override;
  // Nothing: the system log is read with the system's own tools.
  void Afficher() override {}

  TEventLogger& Logger() { return *FLogger; }

 protected:
  void Destroy() override;

 private:
  TEventLogger* FLogger;
};

// ---------------------------------------------------------------------------

struct IJournauxEvenements : virtual IInterface {
  KS_INTERFACE(IJournauxEvenements, "{AAE00504-562F-48F9-8A48-16D8F5DB5B1B}")
  // A new HTML journal with every default and a new system-log journal,
  // replacing the earlier ones.
  virtual void CreerJournauxParDefaut() = 0;
  // Writes the event to each journal that exists and is enabled.
  virtual void EcrireEvenementJournaux(const QString& ACategorie, const QString& APriorite, const QString& ATitre,
                                       const QString& ADetail, uint32_t ANiveau) = 0;
  // Declares the category in each existing journal, enabled or not.
  virtual void DeclarerCategorieJournaux(const QString& AIdent, const QString& ANom, const QString& ADescription,
                                         int32_t AIDMessages, bool AObligatoire, uint32_t ANiveauActivationMax,
                                         uint32_t ANiveauActivation) = 0;
  // Sets the category's activation level in each existing journal.
  virtual void SetNiveauActivationJournaux(const QString& AIdent, uint32_t ANiveau) = 0;
  // Enables or disables the journal of AGenre.
  virtual void ActiverJournal(TypeGenreJournalEvenement AGenre, bool AActif) = 0;
  // The journal of AGenre; nil until created.
  virtual Ptr<IJournalEvenements> Journal(TypeGenreJournalEvenement AGenre) = 0;
  // The file of the journal of AGenre; empty when it keeps none.
  virtual QString NomFichierJournal(TypeGenreJournalEvenement AGenre) = 0;
  // The stream of the journal of AGenre; nil when it keeps no file.
  virtual TStream* FluxJournal(TypeGenreJournalEvenement AGenre) = 0;
  // Shows the journal of AGenre (nothing when absent).
  virtual void AfficherJournal(TypeGenreJournalEvenement AGenre) = 0;

 protected:
  ~IJournauxEvenements() = default;
};

class TJournaux : public TObjetInterfacable, public virtual IJournauxEvenements {
  KS_CLASSE_DECLAREE(TJournaux, TObjetInterfacable)
  KS_INTERFACES(IJournauxEvenements)
 public:
  // Self-freeing, no journal yet, both kinds enabled. ASortieSysteme is where
  // the system-log journals it creates report (the syslog when nil).
  explicit TJournaux(ISortieJournalSysteme* ASortieSysteme = nullptr);

  void CreerJournauxParDefaut() override;
  void EcrireEvenementJournaux(const QString& ACategorie, const QString& APriorite, const QString& ATitre,
                               const QString& ADetail, uint32_t ANiveau) override;
  void DeclarerCategorieJournaux(const QString& AIdent, const QString& ANom, const QString& ADescription,
                                 int32_t AIDMessages, bool AObligatoire, uint32_t ANiveauActivationMax,
                                 uint32_t ANiveauActivation) override;
  void SetNiveauActivationJournaux(const QString& AIdent, uint32_t ANiveau) override;
  void ActiverJournal(TypeGenreJournalEvenement AGenre, bool AActif) override;
  Ptr<IJournalEvenements> Journal(TypeGenreJournalEvenement AGenre) override;
  QString NomFichierJournal(TypeGenreJournalEvenement AGenre) override;
  TStream* FluxJournal(TypeGenreJournalEvenement AGenre) override;
  void AfficherJournal(TypeGenreJournalEvenement AGenre) override;

 protected:
  void Destroy() override;

 private:
  Ptr<IJournalEvenements> FJournaux[2];
  bool FActifs[2] = {true, true};
  Ptr<ISortieJournalSysteme> FSortieSysteme;
};

// The handler of core/application/Anomalies.h: the fault as a warning of
// the category "Application" in the registered journals (nothing when none
// is registered).
void EcrireAnomalieJournaux(const QString& ATitre, const QString& ADetail);

}  // namespace ks
