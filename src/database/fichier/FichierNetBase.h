// The base file object: what a persisted base keeps of its file.
//
// IFichierNetBase is what the base and its formatters see of the base file:
// its name and extension, the open file as a binary formatter, opening,
// closing and flushing it, naming, checking, copying, emptying and zipping
// the file, announcing the data items, reading the whole base from it
// (head and parameters, data items, then the replay of the command journal),
// writing the whole base to it (or into another formatter), appending
// serialised commands, and, through the file, what the format reads of the
// base and gives it (INetBaseFichier).
//
// TFichierNetBase implements it over one open file, a TFichierReseau
// (FichierReseau.h): a file stream opened with the sharing of a lock mode,
// seen as a binary formatter. The product's file classes derive from it and
// fill the parameter hooks. It also answers INetEnvoiPartiel (NetDonnee.h).
//
// What survives a crash: see Ecrire (the whole base goes to a new file
// beside the old one, flushed, then renamed over it) and the commits.
//
// Commits. The blocks appended between two ForcerEcriture are one commit.
// EcrireCommandes keeps them; ForcerEcriture writes the commit's record,
// carrying its blocks and their checksum, to the commit file beside the base
// ("<base file>.commits", NomFichierCommits) and flushes that file alone
// (one flush per commit), then appends the blocks to the base file: a commit
// is reported once its record is on the disk, and the record restores the
// blocks if the base file lost them. The base file keeps its format byte for
// byte (readers that do not know the commit file read it as before). The
// commit file's bytes and the rules of its reading are written once, in
// README.md of this folder.
//
// Every opening of a base file on the disk (Lire: the server's, a copy's,
// the tests') reads the commit file with it: only the one record that a
// crash can have left unfinished is ever cut (from the commit file); what
// else the two files disagree on is damage: answered, the base marked for
// verification, nothing cut, and an opening for writing refuses every append
// (EExceptionJournalEndommage) until a whole save. A base file whose journal
// has no commit file (an older copy, another writer) is read as the format
// allows and answered; read whole, an opening for writing records it anew.
//
// Threads: the main thread. Ownership: the file object is self-freeing,
// held counted by its base; it holds its base (what INetBaseFichier shows
// of it) without counting it (the file lives within its base), and the data items it announces are not
// owned (each tells the file when it goes).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/Interface.h"
#include "core/objects/ObjetInterfacable.h"
#include "database/donnees/NetDonnee.h"
#include "database/formats/InterfacesFichierNetBase.h"
#include "core/system/OuvertureFichierBase.h"

namespace ks {

class TBinaryFormatter;
class TCompresseurZip;
class TCustomNetDonnee;
class TFichierReseau;
class TFileStream;
class TMemoryStream;
class TNetBase;
class TNetFormatter;
class TStream;
struct IBinaryFormatter;
struct IContexteSerialisation;
struct IListeNetFormatterClass;
struct IProgression;
struct IResultat;
struct TypeCommandeSerialisee;
struct TypeVersion;

// Makes the binary formatter placed over an open file's stream (UTF-8);
// when it raises, the stream stays its caller's.
using TFabriqueFormateurFichier = TBinaryFormatter* (*)(TStream* AFlux, bool APossedeFlux);
// The raw formatter of the base files: a TBinaryFormatter.
TBinaryFormatter* FabriquerBinaryFormatterFichier(TStream* AFlux, bool APossedeFlux);

class TFichierNetBase : public TObjetInterfacable, public virtual IFichierNetBase, public virtual INetEnvoiPartiel {
  KS_CLASSE_DECLAREE(TFichierNetBase, TObjetInterfacable)
  KS_INTERFACES(IFichierNetBase, INetEnvoiPartiel)
 public:
  // Self-freeing. The file of ANetBase (a TNetBase; not counted; may be nil
  // for a file that serves no base), with the raw formatter AFabrique (nil: a
  // TBinaryFormatter) and the extension AExtension (with its dot). Takes the
  // base's formatter-class list and serialisation context.
  TFichierNetBase(INetBaseFichier* ANetBase, TFabriqueFormateurFichier AFabrique, const QString& AExtension);
  ~TFichierNetBase() override;

  // --- IFichierNetBase ---
  void SetExtension(const QString& AExtension) override;
  QString GetExtension() override { return FExtension; }
  QString GetNomFichier() override { return FNomFichier; }
  void SetNomFichier(const QString& ANom, bool APrendreExtension) override;
  bool EstOuvert() override;
  bool Existe() override;
  bool Supprimer() override;
  IBinaryFormatter* GetFichierOuvert() override;
  void SetFichierOuvert(const Ptr<TFichierReseau>& AFichier) override;
  TNetBase* GetNetBase() override { return FNetBase ? FNetBase->NetBasePersistee() : nullptr; }
  void RemplacerParFichierVide(const QString& ANom, Ptr<IResultat>& AErreur) override;
  void Copier(const QString& ACible, bool ADepuisDisque, Ptr<IResultat>& AErreur) override;
  void EcrireDansFormateur(IBinaryFormatter* AFormateur) override;
  bool AjouterAZip(TCompresseurZip* AZip) override;
  void Creer(TypeModeOuvertureFichier AMode, Ptr<IResultat>& AErreur) override;
  void Ouvrir(TypeModeOuvertureFichier AMode, bool AReessai, Ptr<IResultat>& AErreur) override;
  void Fermer() override;
  void ForcerEcriture() override;
  int64_t Taille() override;
  int32_t ValeurClasseEcriture() override { return 0; }
  void Reouvrir(bool AAutorise) override;
  void DeclarerNetDonnee(TCustomNetDonnee* ADonnee) override;
  bool CommandesEcrites() override { return FCommandesEcrites; }
  void EcrireCommandes(const std::vector<TypeCommandeSerialisee>& ACommandes, Ptr<IResultat>& AErreur) override;
  void SetValeurFichier(uint32_t AValeur) override { FValeurFichier = AValeur; }
  void Lire(QStringList* ANomsClasses, IProgression* AProgression, Ptr<IResultat>& AErreur) override;
  void Ecrire(IBinaryFormatter* ACible, IProgression* AProgression, Ptr<IResultat>& AErreur) override;
  void LireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>& AErreur) override {}
  void EcrireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>& AErreur) override {}
  INetBaseFichier* GetNetBaseFichier() override { return FNetBase; }

  // --- INetEnvoiPartiel ---
  // Every registered item that offers INetEnvoiPartiel gets its flag set (cleared).
  void DebutEnvoiPartiel() override;
  void FinEnvoiPartiel() override;
  bool GetEnvoiPartiel() override { return FEnvoiPartiel; }
  void SetEnvoiPartiel(bool AValeur) override;

  // The data items registered, in registration order.
  const std::vector<TCustomNetDonnee*>& NetDonnees() const { return FNetDonnees; }
  uint32_t ValeurFichier() const { return FValeurFichier; }
  TFabriqueFormateurFichier FabriqueFormateur() const { return FFabrique; }
  // The open file; nil when closed.
  TFichierReseau* FichierReseau() const { return FFichierOuvert.get(); }

 protected:
  // The steps of Lire and Ecrire, over the reading (writing) formatter.
  virtual void LireParametres(Ptr<IResultat>& AErreur);
  virtual void LireNetDonnees(QStringList* ANomsClasses, IProgression* AProgression, Ptr<IResultat>& AErreur);
  virtual void LireCommandes(Ptr<IResultat>& AErreur);
  virtual void EcrireEnteteFichier(Ptr<IResultat>& AErreur);
  virtual void EcrireNetDonnees(IProgression* AProgression, Ptr<IResultat>& AErreur);
  // Gives the items back (their destruction no longer told) and closes the file.
  void Destroy() override;
  // The new file a whole save writes beside the base (ANom), made and opened
  // read-write with the sharing of AMode; a test gives a failing one.
  virtual std::unique_ptr<TFileStream> CreerFichierRemplacement(const QString& ANom, TypeModeOuvertureFichier AMode);
  // Flushes AFichier (the base file or its commit file) to the disk; whether
  // the system took it. A test gives a refusing one.
  virtual bool SynchroniserFichier(TFileStream& AFichier);

 public:
  // The commit file of the base file ANom: ANom followed by ".commits".
  static QString NomFichierCommits(const QString& ANom);

 private:
  // Tells every registered item that can be sent in part.
  void MarquerEnvoiPartielDesDonnees(bool AValeur);
  void SurDestructionNetDonnee(TCustomNetDonnee* ADonnee);
  // The whole base image delivered to the open file (see Ecrire).
  void EcrireImage(TMemoryStream& AImage);
  // The commit file (see README.md): what a read of AImage (the whole base
  // file, its journal from ADebut) keeps of the journal, restoring into the
  // image what the records hold; what it answers (AErreur: damage) and says
  // (AAvis); what an opening for writing makes of it afterwards.
  struct TLectureCommits;
  void LireCommits(TMemoryStream& AImage, int64_t ADebut, TLectureCommits& ALecture, Ptr<IResultat>& AErreur,
                   Ptr<IResultat>& AAvis);
  void ApresLectureCommits(TFileStream& AFichier, TMemoryStream& AImage, const TLectureCommits& ALecture,
                           Ptr<IResultat>& AAvis);
  // Records the commit ACommit holds (room for a head and a record, then its
  // blocks) in the commit file, a head first when it has none for the open
  // file, flushed; then, with AAjouter, appends its blocks to AFichier (without,
  // they are there already). A refusal takes the record back and raises.
  void EcrireCommit(TFileStream& AFichier, std::vector<uint8_t>& ACommit, bool AAjouter);
  // The record just written from APosition taken back (flushed); when that is
  // refused the journal is in doubt and takes no more appends.
  void AnnulerCommit(int64_t APosition, bool ANouveau);
  // The commit file opened read-write (made when missing: ACree).
  void OuvrirCommits(bool& ACree);
  // The commit file after a whole save or a new file: no record applies any more.
  void RecommencerCommits(int64_t ATaille, uint32_t ACrcPrefixe);
  // The commit state forgotten (another open file, another name, a read).
  void OublierCommits();
  // After an opening: what is known of the journal still holds (the base
  // file and its commit file of the sizes known), else it is forgotten and
  // no commit follows until a read or a whole save.
  void VerifierCommitsConnus();

  bool FEnvoiPartiel = false;
  uint32_t FValeurFichier = 0;
  QString FExtension;
  TFabriqueFormateurFichier FFabrique;
  QString FNomFichier;
  std::vector<TCustomNetDonnee*> FNetDonnees;  // registration order, not owned
  Detenu<TNetFormatter> FFormateurLecture;     // during a read
  Detenu<TNetFormatter> FFormateurEcriture;    // during a write
  Ptr<IListeNetFormatterClass> FListeNetFormatterClass;
  bool FCommandesEcrites = false;
  INetBaseFichier* FNetBase;  // the base, not counted
  Ptr<IContexteSerialisation> FContexteSerialisation;
  Ptr<TFichierReseau> FFichierOuvert;
  // The image of the last whole save, kept for the next one until the file closes (see Ecrire).
  std::unique_ptr<TMemoryStream> FImageEcriture;
  TypeModeOuvertureFichier FModeOuverture = TypeModeOuvertureFichier::GOF_Aucun;  // of the open file
  // The commit file, open read-write once a commit or an opening for writing
  // needs it. With FCommitsValides it holds a head for the open file and a
  // record per commit since: FTailleCommits of its bytes, the last record's
  // check FChaineCommits (the head's when none), which the next one carries on.
  std::unique_ptr<TFileStream> FFichierCommits;
  bool FCommitsValides = false;
  int64_t FTailleCommits = 0;
  uint32_t FChaineCommits = 0;
  // Where the journal ends in the base file: the last record's end (the
  // head's when none); -1 unknown (the file's size then).
  int64_t FFinCommits = -1;
  // Without a head: the CRC-32C of the base file before FFinCommits, when known.
  uint32_t FCrcPrefixe = 0;
  bool FCrcPrefixeConnu = false;
  // The pending commit: room for a head and a record, then its blocks.
  std::vector<uint8_t> FCommitEnAttente;
  // Set by an opening for writing that found damage: no append until a whole save.
  bool FJournalBloque = false;
  // What the read in progress found of the commit file (nil outside Lire).
  TLectureCommits* FLectureCommits = nullptr;
};

}  // namespace ks
