// The course-operation journal of a base: when the base's configuration asks
// for it (ConserverTrace), one tab-separated text file per day in the folder
// "Journaux" of the base file's companion folder, one line per operation on
// the courses (date, time, operation, author and the main facts of the
// course), and a line when a user enters or leaves exclusive-use mode.
//
// Files: "<folder of the base>/<base name>/Journaux/yy-mm-dd.txt", UTF-8
// without byte-order mark, lines ended by CR LF. A day's file starts with the
// header line (12 columns); an operation line has 13 fields. A closed journal
// file is made read-only (its write bits cleared) and writable again before
// it is opened or deleted.
//
// Retention: the journal keeps JoursConservationJournaux files. Only the
// files named as a journal ("yy-mm-dd.txt", a real date) count: another file
// of the folder is neither counted nor deleted, so it never reduces the
// number of journals kept. Creating a day's file deletes the oldest journals
// beyond that number (none dated after today).
//
// Rollover: the journal reopens on the day's file one minute after midnight
// (wall-clock time of the clock in force), on its own timer.
//
// What survives a crash: each line is written to the file as it is made
// (appended, not kept in memory), so a crash of the program loses at most the
// line being written; the file is not flushed to the disk at each line, so a
// crash of the system may lose the last lines.
//
// What the journal reads of the base goes through ISourceJournalOperationCours
// (the configuration switches, the base file's name, the author of the last
// course operation, the texts of a course, the connected user's login), so
// that the planning queries that write those texts answer it when they land.
//
// Threads: the main thread. Ownership: the base frees its journal (a
// companion of the base under TJournalisationOperationCours); the journal
// owns its timer and its open file.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/Objet.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

class TBaseXi;
class TFormateurTexte;
class TGestionnaireInvocateursMultiples;
class TListeFichiers;
class TMinuterie;
class TNetBase;
struct IConsultationEtatModeExclusif;
enum class TypeChangementModeExclusif : uint8_t;
enum class TypeEvenementNetBase : uint8_t;
enum class TypeOperationUtilisateur : uint8_t;

enum class TypeGenreJournal : uint8_t { SansTable, Cours, RelationsCours };

// The texts of a course as the journal writes them (fields 5 to 13).
struct TypeTextesCoursJournal {
  QString Matiere;
  QString Duree;
  QString Enseignants;
  QString Promotions;
  QString Salles;
  QString Dates;  // "au dd mmm" dates
  int32_t NombreSemaines = 0;
  QString PonderationAvantApport;
  QString PonderationApresApport;
};

// What the journal reads of its base and of the server.
struct ISourceJournalOperationCours {
  virtual ~ISourceJournalOperationCours() = default;
  // The configuration: whether the journal is written, how many files it keeps.
  virtual bool ConserverTrace() = 0;
  virtual uint32_t JoursConservationJournaux() = 0;
  // The base file's full name; empty when the base has no file.
  virtual QString NomFichierBase() = 0;
  // The author of the base's last course operation: a user's or a teacher's
  // name (ANom empty for a teacher without name).
  virtual void AuteurDerniereOperation(QString& ANom, bool& AEnseignant) = 0;
  // The texts of course ANumero; false when there is no such course. The
  // source keeps the tables' cursors as they were.
  virtual bool TextesCours(uint32_t ANumero, TypeTextesCoursJournal& ATextes) = 0;
  // The course of course relation ANumero; false when there is none.
  virtual bool CoursDeRelation(uint32_t ANumero, uint32_t& ACours) = 0;
  // The login, in clear, of the user connected to the server.
  virtual QString LoginUtilisateurConnecte() = 0;
};

class TJournalisationOperationCours : public TObject {
  KS_CLASSE_DECLAREE(TJournalisationOperationCours, TObject)
 public:
  // The journal's recent files: today's first (a copy in memory while the
  // journal is open), then the existing files of the days before, as many
  // days as the journal keeps; a file that cannot be opened is left out.
  virtual std::unique_ptr<TListeFichiers> GetListeStreamJounaux() = 0;
  // Through the operation's label.
  virtual void JournaliserOperationGenre(TypeOperationUtilisateur AOperation, TypeGenreJournal AGenre,
                                         uint32_t ANumeroArticle) = 0;
  virtual void JournaliserOperationGenre(const QString& AOperation, TypeGenreJournal AGenre,
                                         uint32_t ANumeroArticle) = 0;
  virtual void EffacerLesJournauxInutiles() = 0;
  virtual void JournaliserModificationMode(bool AEnModeUsageExclusif, bool AAvecSauvegarde) = 0;
  virtual void MettreAJourTimerJournal() = 0;
  virtual void FermerJournal() = 0;
};

// The journal of ABase, when it has one and no simulated transaction is
// current (a simulated call is undone: nothing of it reaches the journal's
// files); nil otherwise.
TJournalisationOperationCours* JournalOperationCours(const TBaseXi& ABase);
// The journal of ABase, when JournalOperationCours answers one: AOperation on article ANumeroArticle.
void JournaliserOperationCours(const TBaseXi& ABase, TypeOperationUtilisateur AOperation, TypeGenreJournal AGenre,
                               uint32_t ANumeroArticle);

class TJournalisationOperationCoursKS : public TJournalisationOperationCours {
  KS_CLASSE_DECLAREE(TJournalisationOperationCoursKS, TJournalisationOperationCours)
 public:
  // The journal of ABase (its companion, freed with it). ASource is owned.
  // Subscribes to the exclusive-mode event of AGestionnaireEvenementsApp and
  // to the events of ANetBase's file (each when given).
  static TJournalisationOperationCoursKS* Creer(TBaseXi& ABase, std::unique_ptr<ISourceJournalOperationCours> ASource,
                                                IConsultationEtatModeExclusif* AConsultationEtatModeExclusif,
                                                TGestionnaireInvocateursMultiples* AGestionnaireEvenementsApp,
                                                TNetBase* ANetBase);
  // A journal attached to nothing (tests): no subscription.
  explicit TJournalisationOperationCoursKS(std::unique_ptr<ISourceJournalOperationCours> ASource,
                                           IConsultationEtatModeExclusif* AConsultationEtatModeExclusif = nullptr);
  ~TJournalisationOperationCoursKS() override;
  TJournalisationOperationCoursKS(const TJournalisationOperationCoursKS&) = delete;
  TJournalisationOperationCoursKS& operator=(const TJournalisationOperationCoursKS&) = delete;

  std::unique_ptr<TListeFichiers> GetListeStreamJounaux() override;
  void JournaliserOperationGenre(TypeOperationUtilisateur AOperation, TypeGenreJournal AGenre,
                                 uint32_t ANumeroArticle) override;
  void JournaliserOperationGenre(const QString& AOperation, TypeGenreJournal AGenre, uint32_t ANumeroArticle) override;
  void EffacerLesJournauxInutiles() override;
  void JournaliserModificationMode(bool AEnModeUsageExclusif, bool AAvecSauvegarde) override;
  // Closes, reopens on the day's file and arms the rollover timer for one
  // minute after the next midnight.
  void MettreAJourTimerJournal() override;
  void FermerJournal() override;

  // The events it follows.
  void SurChangementModeExclusif(TypeChangementModeExclusif AChangement);
  void SurEvenementNetBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);

  // The journals' folder, with its final '/'; empty without base file.
  QString RepertoireJournaux();
  bool EstOuvert() const { return bool(FFichier); }
  const QString& NomCompletJournalAujourdhui() const { return FNomCompletJournalAujourdhui; }
  int32_t NbJournalDejaCreer() const { return FNbJournalDejaCreer; }
  TMinuterie* Minuterie() const { return FTimer.get(); }

  // The date of a journal file's name "yy-mm-dd.txt" (the year 20yy); false
  // for any other name.
  static bool DateNomJournal(const QString& ANom, TDateTime& ADate);
  // The ms from ANow to one minute after the next midnight.
  static uint32_t IntervalleRotation(TDateTime ANow);
  // The header line and an operation line (fields joined by tabs).
  static QString LigneEntete();

  // Whether the opening failure was shown already in this run (tests put it back).
  static bool& IlyADejaEuUnMessage();

 private:
  void Abonner(bool AAbonner);
  void OuvrirJournal();
  // The journal files of the folder (names that read as dates).
  int32_t CompterJournaux(const QString& ARepertoire);
  void EffacerPlusAncienJournal(const QString& ARepertoire);
  void EcrireLigne(const QString& ALigne);
  void EcrireChamps(const QString& AOperation, const QString& AAuteur, const QString& AChamp5 = {},
                    const QString& AChamp6 = {}, const TypeTextesCoursJournal* ATextes = nullptr);
  QString Auteur();

  TBaseXi* FBase = nullptr;  // not owned; nil for a journal attached to nothing
  TNetBase* FNetBase = nullptr;
  TGestionnaireInvocateursMultiples* FGestionnaireEvenementsApp = nullptr;
  Ptr<IConsultationEtatModeExclusif> FConsultationEtatModeExclusif;
  std::unique_ptr<ISourceJournalOperationCours> FSource;
  std::unique_ptr<TMinuterie> FTimer;
  Detenu<TFormateurTexte> FFichier;
  QString FNomCompletJournalAujourdhui;
  int32_t FNbJournalDejaCreer = 0;
};

}  // namespace ks
