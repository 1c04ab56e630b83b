// How the persisted base reports its failures.
//
// A failure that stops the current operation is raised as an exception of
// the EExceptionNet family: an EResultat whose carried result holds, in its
// children, the detailed errors of every step (each layer that catches one
// adds its result under its own parent error before raising its own
// exception). A refusal that the caller is expected to handle is answered as
// a result of the TResultatBase family; the business services derive their
// own refusals from it. Both kinds are serialisable and cross connections:
// the exceptions keep the EResultat layout (message, then the carried
// result); the results keep the TResultat layout, and the results with index
// information add it as a string.
//
// Message and cancellation of a refused creation or modification: a refusal
// by a table hook (an index, for instance) carries the hook's text as index
// information and is a cancellation; any other refusal is an error. The
// hook's text and the name of the table descriptor are shown only with the
// library option `debug`.
//
// Threads: the main thread, like the tables (results are counted with plain
// counts). Ownership: a result holds a counted reference to its table
// descriptor, which stays in memory while the result lives; the descriptor
// is not written to streams, so a result read from one has none.
#pragma once

#include "core/application/InformationApplication.h"
#include "core/serialisation/Resultat.h"
#include "database/xi/PersistanceXi.h"

namespace ks {

// ---------------------------------------------------------------------------
// Marker interfaces.

// A result saying that the article asked for does not exist.
struct IBaseArticleInexistant : virtual IInterface {
  KS_INTERFACE(IBaseArticleInexistant, "{F92AF797-2C5C-4EEB-8528-FF09AC60A266}")
 protected:
  ~IBaseArticleInexistant() = default;
};

// An error of a record converter asking that the stored record be skipped silently.
struct IAbandonLectureArticle : virtual IInterface {
  KS_INTERFACE(IAbandonLectureArticle, "{5B1C38A4-2747-4806-8C4C-8CE78B11E92A}")
 protected:
  ~IAbandonLectureArticle() = default;
};

// An error of a record converter asking that the stored record be left out
// of the base and the error reported with the reading's (a record that
// cannot stand as it was stored: a required reference to no row).
struct IRejetLectureArticle : virtual IInterface {
  KS_INTERFACE(IRejetLectureArticle, "{3E8D5B71-92C4-4F0A-B6D3-1A7C04E9F258}")
 protected:
  ~IRejetLectureArticle() = default;
};

// An exception after which the server must stop.
struct IArretServeurNecessaire : virtual IInterface {
  KS_INTERFACE(IArretServeurNecessaire, "{72A0F2F5-3884-4B00-A84F-E670F728018F}")
 protected:
  ~IArretServeurNecessaire() = default;
};

// ---------------------------------------------------------------------------
// Exceptions. Each is created with the result that explains it (possibly
// nil); its message is that result's message.

// Any persisted-base failure without a more precise class.
class EExceptionNet : public EResultat {
  KS_CLASSE_DECLAREE(EExceptionNet, EResultat)
 public:
  using EResultat::EResultat;
};

// The user cancelled a base operation in progress.
class EExceptionAbandonUtilisateur : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionAbandonUtilisateur, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// Reading a persisted data item reported at least one error.
class EExceptionDeserializationNetDonnee : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionDeserializationNetDonnee, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// Writing a persisted data item reported at least one error.
class EExceptionSerializationNetDonnee : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionSerializationNetDonnee, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// The head of a stored table, or a section of the base file, cannot be read.
class EExceptionLectureStream : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionLectureStream, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// A stored record or block cannot be read; a locked base file cannot be copied.
class EExceptionLectureFichier : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionLectureFichier, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// No formatter class recognises the file.
class EExceptionFormatFichierInconnu : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionFormatFichierInconnu, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// A file that the base needs is missing.
class EExceptionFichierManquant : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionFichierManquant, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// The journalled commands of an older base cannot be replayed after conversion.
class EExceptionLectureCommandesSurConversion : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionLectureCommandesSurConversion, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// Why the reading of a base was abandoned.
enum class TypeCauseAbandonLecture : uint8_t {
  PasDErreur,          // no error
  VersionUlterieure,   // the base comes from a later version
  ResterSilencieux,    // the caller stopped the read and wants nothing shown
  CausePreRenseignee,  // the message was filled in by the code that raised
  ErreurInconnue       // any other failure
};

// The reading of a base is abandoned; carries a cause and a title.
class EExceptionAbandonLecture : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionAbandonLecture, EExceptionNet)
 public:
  // Cause ErreurInconnue (the default of every abandon raised by the base itself).
  explicit EExceptionAbandonLecture(IResultat* AResultat = nullptr);
  // AResultat becomes the carried result; the cause is stored; empty title.
  EExceptionAbandonLecture(TypeCauseAbandonLecture ACause, IResultat* AResultat);

  TypeCauseAbandonLecture Cause() const { return FCause; }
  const QString& Titre() const { return FTitre; }
  // Sets both texts.
  void AffecterMessageEtTitre(const QString& AMessage, const QString& ATitre);
  // Fills message and title from the cause: nothing for ResterSilencieux, nor
  // for CausePreRenseignee with a message; else "Lecture de la base impossible"
  // over "Lecture de ce fichier de données impossible !".
  virtual void DeterminerMessageEtTitreSelonCause();

 private:
  TypeCauseAbandonLecture FCause;
  QString FTitre;
};

// The base was written by a later program version.
class EExceptionAbandonLectureVersionUlterieure : public EExceptionAbandonLecture {
  KS_CLASSE_DECLAREE(EExceptionAbandonLectureVersionUlterieure, EExceptionAbandonLecture)
 public:
  explicit EExceptionAbandonLectureVersionUlterieure(IResultat* AResultat = nullptr);
  // An abandon of cause VersionUlterieure.
  EExceptionAbandonLectureVersionUlterieure(const TypeVersion& AVersionLue, IResultat* AResultat, bool ACommandeMAJ,
                                            const QString& AURLSiteWeb);

  const TypeVersion& VersionLue() const { return FVersionLue; }
  const QString& URLSiteWeb() const { return FURLSiteWeb; }
  bool CommandeMAJ() const { return FCommandeMAJ; }
  // Title "Mettez à jour <product> !"; the message asks to install the latest
  // version (the version read, first number) and says where: the menu path of
  // the update command when the program offers it, else the web address.
  // The product and version texts come from IInformationApplication (empty
  // when none is registered).
  void DeterminerMessageEtTitreSelonCause() override;

 private:
  TypeVersion FVersionLue;
  QString FURLSiteWeb;
  bool FCommandeMAJ = false;
};

// Any failure while writing a base, a table head, a stored record or a command.
class EExceptionEcritureFichier : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionEcritureFichier, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// The operating system refused a physical write of the base file.
class EExceptionEcritureFichierPhysique : public EExceptionEcritureFichier {
  KS_CLASSE_DECLAREE(EExceptionEcritureFichierPhysique, EExceptionEcritureFichier)
 public:
  using EExceptionEcritureFichier::EExceptionEcritureFichier;
};

// The disk of the target is not ready.
class EExceptionEcritureDisqueNonPret : public EExceptionEcritureFichier {
  KS_CLASSE_DECLAREE(EExceptionEcritureDisqueNonPret, EExceptionEcritureFichier)
 public:
  using EExceptionEcritureFichier::EExceptionEcritureFichier;
};

// The base file's journal was found damaged by its opening: no commit is
// appended to it until the whole base is saved. The commit is refused, the
// base left as it was; nothing stops the server.
class EExceptionJournalEndommage : public EExceptionEcritureFichier {
  KS_CLASSE_DECLAREE(EExceptionJournalEndommage, EExceptionEcritureFichier)
 public:
  using EExceptionEcritureFichier::EExceptionEcritureFichier;
};

// A modification command cannot be appended to the command journal.
class EExceptionEcritureCommande : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionEcritureCommande, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// A record cannot be converted to its stored layout.
class EExceptionSerialisationArticle : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionSerialisationArticle, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// A stored record cannot be converted back.
class EExceptionDeserialisationArticle : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionDeserialisationArticle, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// A lock on a base file cannot be taken.
class EExceptionVerrouillageFichier : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionVerrouillageFichier, EExceptionNet)
 public:
  using EExceptionNet::EExceptionNet;
};

// Opening stops because the user chose to recover a backup.
class EExceptionAbandonPourRecuperationBackup : public EExceptionNet {
  KS_CLASSE_DECLAREE(EExceptionAbandonPourRecuperationBackup, EExceptionNet)
 public:
  explicit EExceptionAbandonPourRecuperationBackup(IResultat* AResultat = nullptr) : EExceptionNet(AResultat) {}
  EExceptionAbandonPourRecuperationBackup(const QString& ANomFichierBackup, IResultat* AResultat)
      : EExceptionNet(AResultat), FNomFichierBackup(ANomFichierBackup) {}

  // The backup file chosen.
  const QString& NomFichierBackup() const { return FNomFichierBackup; }

 private:
  QString FNomFichierBackup;
};

// Flushing the base file failed and the base was closed: the server must stop.
class EExceptionArretServeurNecessaire : public EExceptionNet, public virtual IArretServeurNecessaire {
  KS_CLASSE_DECLAREE(EExceptionArretServeurNecessaire, EExceptionNet)
  KS_INTERFACES(IArretServeurNecessaire)
 public:
  using EExceptionNet::EExceptionNet;
};

// ---------------------------------------------------------------------------
// Results.

// The base of every refusal of a base operation.
class TResultatBase : public TErreur_ {
  KS_CLASSE_DECLAREE(TResultatBase, TErreur_)
 public:
  using TErreur_::TErreur_;
};

// A refusal about one table, naming its table descriptor (set by the code
// that creates the result; not written to streams).
class TResultatBaseOperationTable : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseOperationTable, TResultatBase)
 public:
  explicit TResultatBaseOperationTable(bool AutoLiberation = true) : TResultatBase(true) {}
  explicit TResultatBaseOperationTable(IPersistanceXi* ANetXi) : TResultatBase(true), FNetXi(ANetXi) {}

  // The table descriptor concerned; nil when none was given, and after a read.
  IPersistanceXi* NetXi() const { return FNetXi.get(); }
  // The descriptor's name; "???" without one.
  QString NomNetXi() const;

 protected:
  void Destroy() override;

 private:
  Ptr<IPersistanceXi> FNetXi;
};

// "Article Inexistant".
class TResultatBaseArticleInexistant : public TResultatBaseOperationTable, public virtual IBaseArticleInexistant {
  KS_CLASSE_DECLAREE(TResultatBaseArticleInexistant, TResultatBaseOperationTable)
  KS_INTERFACES(IBaseArticleInexistant)
 public:
  using TResultatBaseOperationTable::TResultatBaseOperationTable;
  QString GetMessage() override;
};

// A refusal that may name the table hook that refused.
class TResultatBaseInfosIndex : public TResultatBaseOperationTable {
  KS_CLASSE_DECLAREE(TResultatBaseInfosIndex, TResultatBaseOperationTable)
 public:
  // No index information.
  explicit TResultatBaseInfosIndex(bool AutoLiberation = true) : TResultatBaseOperationTable(true) {}
  explicit TResultatBaseInfosIndex(IPersistanceXi* ANetXi, const QString& AInfosIndex = {})
      : TResultatBaseOperationTable(ANetXi), FInfosIndex(AInfosIndex) {}

  // The text of the hook that refused; empty when there was none.
  const QString& InfosIndex() const { return FInfosIndex; }
  void SetInfosIndex(const QString& AInfosIndex) { FInfosIndex = AInfosIndex; }
  // True when the index information is not empty.
  bool AvecInfosIndex() const { return !FInfosIndex.isEmpty(); }

  // The result part, then the index information.
  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

 protected:
  // AMessage, followed with `debug` and index information by
  // ": <index information> (<descriptor name>)".
  QString MessageAvecInfosIndex(const QString& AMessage) const;

 private:
  QString FInfosIndex;
};

// "Cet article existe déjà"; a cancellation exactly when a hook refused.
class TResultatBaseCreationImpossible : public TResultatBaseInfosIndex {
  KS_CLASSE_DECLAREE(TResultatBaseCreationImpossible, TResultatBaseInfosIndex)
 public:
  using TResultatBaseInfosIndex::TResultatBaseInfosIndex;
  QString GetMessage() override;
  bool EstAnnulation() override { return AvecInfosIndex(); }
};

// "Modification impossible"; a cancellation exactly when a hook refused.
class TResultatBaseModificationImpossible : public TResultatBaseInfosIndex {
  KS_CLASSE_DECLAREE(TResultatBaseModificationImpossible, TResultatBaseInfosIndex)
 public:
  using TResultatBaseInfosIndex::TResultatBaseInfosIndex;
  QString GetMessage() override;
  bool EstAnnulation() override { return AvecInfosIndex(); }
};

// "Suppression impossible".
class TResultatBaseSuppressionImpossible : public TResultatBaseOperationTable {
  KS_CLASSE_DECLAREE(TResultatBaseSuppressionImpossible, TResultatBaseOperationTable)
 public:
  using TResultatBaseOperationTable::TResultatBaseOperationTable;
  QString GetMessage() override;
};

// "Le traitement n'est pas autorisé sur un article par défaut".
class TResultatBaseArticleParDefaut : public TResultatBaseOperationTable {
  KS_CLASSE_DECLAREE(TResultatBaseArticleParDefaut, TResultatBaseOperationTable)
 public:
  using TResultatBaseOperationTable::TResultatBaseOperationTable;
  QString GetMessage() override;
};

// The error a record converter answers to have one stored record skipped silently.
class TErreurAbandonLectureArticle : public TErreur, public virtual IAbandonLectureArticle {
  KS_CLASSE_DECLAREE(TErreurAbandonLectureArticle, TErreur)
  KS_INTERFACES(IAbandonLectureArticle)
 public:
  using TErreur::TErreur;
};

// The error a record converter answers to have one stored record left out,
// itself reported (its message and the results chained under it).
class TErreurRejetLectureArticle : public TErreur, public virtual IRejetLectureArticle {
  KS_CLASSE_DECLAREE(TErreurRejetLectureArticle, TErreur)
  KS_INTERFACES(IRejetLectureArticle)
 public:
  using TErreur::TErreur;
};

// Declares the meta-information of the exceptions and results above, so that
// each can be read before one has been written.
void DeclarerMetaInfoResultatsNetBase();

}  // namespace ks
