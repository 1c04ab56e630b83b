// Stored table persistence: the descriptor of one in-memory table inside a
// persisted base (TNetXi).
//
// It writes the table to the base file and reads it back record by record
// through the stored layout of its class (a descriptor class supplies the
// conversions between the in-memory record and the stored record), and it is
// the table's persistence: every change the business services make goes
// through it (IPersistanceXi), is recorded as a modification command, marks
// the work session and is notified. When a base is read or its journal is
// replayed, the descriptor applies each command's record to its table.
//
// Stored form of a table (the one place that states these bytes):
//
//   head, 8 raw bytes:
//     offset 0, 4 bytes: the table's ident counter (last ident given), little-endian
//     offset 4, 4 bytes: the number of records that follow, little-endian
//   then each record:
//     4 bytes: marker 0x69547241 ("ArTi" on disk) followed by the stored record
//              as the record serialiser writes it, or
//              marker 0x63456E41 ("AnEc" on disk) alone: a record whose
//              conversion raised, kept so that the reader stays aligned (a
//              conversion that only reports errors writes its record).
//
// A marker that is neither value stops the read (the stream position can no
// longer be trusted); every other record error is gathered and the read goes
// on. A refused operation leaves the table, its ident counter and the
// caller's record as they were.
//
// Threads: the main thread. Ownership: descriptors are explicitly freed
// (NouveauDetenu) by their base; the descriptor owns its post-read actions;
// the table, the in-memory base and the converters dictionary are not owned.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "database/donnees/NetDonnee.h"
#include "database/xi/PersistanceXi.h"

namespace ks {

class IFinLecture;
class TBaseXi;
class TMemoryStream;
class TXiClientServeur_;

// The markers in front of every stored record.
inline constexpr uint32_t MarqueurArticleEcrit = 0x69547241;     // "ArTi"
inline constexpr uint32_t MarqueurArticleNonEcrit = 0x63456E41;  // "AnEc"

// A fix-up run by an older-format descriptor on each record created while reading.
class TActionPostLectureArticle : public TObject {
  KS_CLASSE_DECLAREE(TActionPostLectureArticle, TObject)
 public:
  explicit TActionPostLectureArticle(TBaseXi* ABaseXi) : FBaseXi(ABaseXi) {}
  // Clears FActif (run before each record).
  virtual void Init() { FActif = false; }
  virtual void Executer(uint32_t ANumero, Ptr<IResultat>& AErreur) = 0;
  void Activer() { FActif = true; }
  // No error when inactive; else Executer, an exception becoming the error
  // "Exception TActionPostLectureArticle.DoExecuter" and its message.
  void DoExecuter(uint32_t ANumero, Ptr<IResultat>& AErreur);
  bool Actif() const { return FActif; }

 protected:
  bool FActif = false;
  TBaseXi* FBaseXi;
};

class TNetXi : public TCustomNetTable, public virtual IPersistanceXi {
  KS_CLASSE_DECLAREE(TNetXi, TCustomNetTable)
  KS_INTERFACES(IPersistanceXi)
 public:
  // ATable may be nil (a descriptor that only reads an obsolete table's records).
  TNetXi(IInfosNetBase* ABase, const TypeVersion& AVersion, ISessionDeTravail* ASession, const QString& ANom,
         TXiClientServeur_* ATable, TBaseXi* ABaseXi);
  // Becomes the table's persistence, except in a working copy of a base.
  void AfterConstruction() override;

  TXiClientServeur_* Table() const { return FTable; }
  TBaseXi* BaseXi() const { return FBaseXi; }
  ISessionDeTravail* Session() const { return FSession.get(); }
  // The count announced in the head (computed before writing, read back from the head).
  int32_t NombreArticlesAnnonce() const { return FNombreArticles; }
  // The idents sent while partial sending is on.
  TypeEnsembleCardinal& Idents() { return FIdents; }
  // Set by the base while an older base is read, nil otherwise (not owned).
  void SetConvertisseurs(TDictionnaireConvertisseurs* AConvertisseurs) { FConvertisseurs = AConvertisseurs; }
  TDictionnaireConvertisseurs* Convertisseurs() const { return FConvertisseurs; }
  void AjouterActionPostLecture(std::unique_ptr<TActionPostLectureArticle> AAction);

  // One given in-memory record read from, or written to, AFormateur in its
  // stored form; a conversion error is raised (EExceptionDeserialisationArticle,
  // EExceptionSerialisationArticle).
  void LireArticleDans(IFormatter* AFormateur, void* ARecord);
  void EcrireArticleDe(IFormatter* AFormateur, const void* ARecord, uint32_t ANumero);
  // The ident of ANumero, its stored form left in the record buffer; 0 for no record.
  uint32_t ConvertirNumeroEnIdent(uint32_t ANumero, Ptr<IResultat>& AErreur);

  // Applies a command's stored record (AEnregistrement) for the record of
  // AIdent (creation: the ident is in the record). A modification or deletion
  // of a missing ident is ignored.
  void TraiterCommande(const void* AEnregistrement, TypeActionNetXi AAction, Ptr<IResultat>& AErreur,
                       uint32_t AIdent);
  // Deletes every record of ANumeros, each one tried.
  void TraiterSuppressionBatch(const TCardinalDynArray& ANumeros, Ptr<IResultat>& AErreur);

  // The operations, answering their refusal (TResultatBase...) instead of
  // raising it. A batch that names an absent record, or a record twice, is
  // refused whole.
  Ptr<IResultat> CreerArticle(void* ARecord, uint32_t& ANumero);
  Ptr<IResultat> ModifierArticle(uint32_t ANumero, const void* ARecord);
  Ptr<IResultat> SupprimerArticle(uint32_t ANumero);
  Ptr<IResultat> SupprimerArticles(const TCardinalDynArray& ANumeros);

  // IPersistanceXi: the same, a refusal raised as its result's exception.
  uint32_t Creer(void* ARecord) override;
  bool Modifier(uint32_t ANumero, const void* ARecord) override;
  bool Supprimer(uint32_t ANumero) override;
  void SupprimerBatch(const TCardinalDynArray& ANumeros) override;
  QString Nom() override { return NomDonnee(); }

  // The record count before the common write sequence.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void DebutEnvoiPartiel() override { FIdents.Clear(); }
  void FinEnvoiPartiel() override { FIdents.Clear(); }
  void LireEntete(IFormatter* AFormateur, Ptr<IResultat>& AErreur) override;
  void LireDonnees(IFormatter* AFormateur, Ptr<IResultat>& AErreur) override;
  void ApresLecture(Ptr<IResultat>& AErreur) override;
  void EcrireEntete(IFormatter* AFormateur, Ptr<IResultat>& AErreur) override;
  void EcrireDonnees(IFormatter* AFormateur, Ptr<IResultat>& AErreur) override;
  QString NomClasseTable() override;
  int32_t NombreEnregistrements() override;

  // Hooks of a descriptor class.
  // Before an operation made through IPersistanceXi (ANumeros for a batch);
  // what it raises is dropped.
  virtual void AvantOperation(TypeActionNetXi AAction, uint32_t ANumero, const void* ARecord,
                              std::span<const uint32_t> ANumeros = {}) {}
  virtual void NotifierOperation(TypeActionNetXi AAction, uint32_t ANumero) {}
  // Whether AvantOperation is to hear of a single deletion: only then is the
  // row copied for it. A class that overrides AvantOperation keeps true.
  virtual bool AvantSuppressionEcoutee() { return true; }
  virtual void LireEnregistrement(IFormatter* AFormateur, void* AEnregistrement);
  virtual void EcrireEnregistrement(IFormatter* AFormateur, const void* AEnregistrement);
  // Records the change as a modification command.
  virtual void EnregistrerCommande(TypeActionNetXi AAction, std::span<const uint32_t> ANumeros) = 0;
  // "Article inexistant <name> (<class>)".
  virtual QString TexteArticleInexistant();
  // True for a layout of an earlier version that is read and never written
  // (a base in it must be converted before it is saved or modified).
  virtual bool LectureSeule() const { return false; }

  // What takes the stored records of a table's block read straight from its
  // memory image (LireDonneesDirectes) instead of its table.
  class TPreneurEnregistrements {
   public:
    // One stored record, decoded into the record buffer; false: not taken
    // (the block is then read the ordinary way).
    virtual bool Prendre(const void* AEnregistrement) = 0;
    // One stored record seen in its bytes [ADebut, AFin) before it is
    // decoded: the bytes it spans when the taker took it as it stands (a
    // record equal to one it already holds, nothing decoded); 0 to have it
    // decoded and given to Prendre; -1 not taken (as Prendre's false).
    // Bytes it cannot read answer 0: the decoding decides.
    virtual int64_t PrendreEnPlace(const uint8_t* ADebut, const uint8_t* AFin) { return 0; }
    // Before the block is read again the ordinary way (a record not taken,
    // an "AnEc" or unknown marker, bytes that ran out).
    virtual void AvantRelecture() = 0;

   protected:
    ~TPreneurEnregistrements() = default;
  };

 protected:
  void Destroy() override;
  // The records of the table's block (its head read) taken by APreneur one
  // by one, without an article or an answer per record: each marker and
  // record read in place in the memory image under AFormateur, in the same
  // layout and bounds as LireDonnees reads them. Anything but a regular
  // record taken (an "AnEc" marker, another marker, bytes that run out or a
  // record not taken) makes the block read again from its start the
  // ordinary way (LireDonnees, after APreneur's AvantRelecture), whose errors
  // and exceptions stand. Each record is offered to APreneur's PrendreEnPlace
  // first, then decoded only when it was not taken so. False, nothing read, when AFormateur does not lie
  // over a memory image or the layout is not compiled.
  bool LireDonneesDirectes(IFormatter* AFormateur, Ptr<IResultat>& AErreur, TPreneurEnregistrements& APreneur);

 private:
  class TEnPlace;
  void EcrireArticle(IFormatter* AFormateur, uint32_t ANumero, Ptr<IResultat>& AErreur);
  void LireArticle(IFormatter* AFormateur, Ptr<IResultat>& AErreur);
  // A record's marker read (false: the bytes ran out or were refused), then written.
  bool LireMarqueur(IFormatter* AFormateur, uint32_t& AMarqueur);
  bool EcrireMarqueur(IFormatter* AFormateur, uint32_t AMarqueur);
  bool EnPlace(IFormatter* AFormateur) const { return FImage && AFormateur == FFormateurImage; }
  // The text of the hook that refused the table's last change.
  QString TexteHookRefus() const;
  bool EnLecture() const;
  bool EstPersistanceDeSaTable() const;

  TypeEnsembleCardinal FIdents;
  int32_t FNombreArticles = 0;
  TXiClientServeur_* FTable;
  TBaseXi* FBaseXi;
  Ptr<ISessionDeTravail> FSession;
  TDictionnaireConvertisseurs* FConvertisseurs = nullptr;
  std::vector<std::unique_ptr<TActionPostLectureArticle>> FActionsPostLecture;
  bool FPersistanceInstallee = false;
  // While the records of the table are read or written in place in the
  // memory image under a formatter (TEnPlace): that formatter, its image,
  // the stored layout compiled, and the bytes of one record being written.
  IFormatter* FFormateurImage = nullptr;
  TMemoryStream* FImage = nullptr;
  const TImageRecordBinaire* FImageRecord = nullptr;
  std::vector<uint8_t> FOctetsArticle;
  // While the records are read (LireDonnees) under a formatter over a memory
  // image, whatever their layout: that formatter, its image and the bound of
  // the piece read, from which the records' markers are read directly.
  IFormatter* FFormateurMarqueurs = nullptr;
  TMemoryStream* FImageMarqueurs = nullptr;
  const IFinLecture* FBorneMarqueurs = nullptr;
};

// The persistence of tables the base does not store in its version: it only
// gives their records idents.
class TPersistanceBidonPourIdentsAuto : public TObjetInterfacable, public virtual IPersistanceXi {
  KS_CLASSE_DECLAREE(TPersistanceBidonPourIdentsAuto, TObjetInterfacable)
  KS_INTERFACES(IPersistanceXi)
 public:
  explicit TPersistanceBidonPourIdentsAuto(TXiClientServeur_* ATable) : TObjetInterfacable(true), FTable(ATable) {}

  uint32_t Creer(void* ARecord) override;
  bool Modifier(uint32_t ANumero, const void* ARecord) override;
  bool Supprimer(uint32_t ANumero) override;
  void SupprimerBatch(const TCardinalDynArray& ANumeros) override;
  // The table's class name followed by "_tmp".
  QString Nom() override;

 private:
  TXiClientServeur_* FTable;
};

}  // namespace ks
