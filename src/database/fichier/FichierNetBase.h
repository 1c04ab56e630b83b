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
// Commits. The blocks appended between two ForcerEcriture are one commit:
// they go to the file in one write, and ForcerEcriture flushes them, then
// records the commit in the commit file beside the base ("<base file>.commits",
// see NomFichierCommits) and flushes that one too; a commit is reported
// written once both are on the disk. The base file itself keeps its format
// byte for byte (readers that do not know the commit file read it as before).
// The commit file (little-endian):
//   head, 24 bytes: "KSCF", UInt32 version 1, Int64 S (the size of the base
//     file the records follow: everything before S is taken as it is),
//     UInt32 CRC-32 (TMethodesMathematique::Crc32) of the 64 KiB of the base
//     file before S (all of it when shorter), UInt32 CRC-32 of the 20 bytes before;
//   then one record per commit, 24 bytes: Int64 start, Int64 end (the bytes
//     of the base file the commit appended; the first start is S, each next
//     start the end before), UInt32 CRC-32 of those bytes, UInt32 CRC-32 of
//     the 20 bytes before.
// Reading a base file with its commit file replays exactly the commits it
// records whole: the bytes after the last one (a commit cut by a crash, never
// reported) are left out, and an opening for writing cuts the file back to
// them (said in the answer and the "Base" journal); a record that does not
// match its bytes is damage, answered as an unreadable command (the base is
// marked for verification). A last record cut short is a crash during its
// write. A commit file that is empty, missing or not that of the file (its
// head does not match) leaves the journal read as the format alone allows:
// only a block cut at the very end is known as a crash. A whole save empties
// the commit file before the new file takes the base's name.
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
  KS_CLASSE(TFichierNetBase, TObjetInterfacable)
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
  // The commit file: what a read of AImage (the whole base file) keeps of the
  // journal (see the head of this file), and what is made of it afterwards.
  struct TLectureCommits;
  void LireCommits(TMemoryStream& AImage, TLectureCommits& ALecture, Ptr<IResultat>& AErreur);
  void ApresLectureCommits(TFileStream& AFichier, const TLectureCommits& ALecture, int64_t ATailleFichier,
                           Ptr<IResultat>& AErreur);
  // Records the pending commit (appended and flushed) in the commit file.
  void InscrireCommit(TFileStream& AFichier, int64_t ADebut, int64_t AFin, uint32_t ACrc);
  // The commit file emptied (before a save takes the name, or a new file);
  // raises when the system refuses.
  void ViderCommits();
  // Cuts the base file back to ADebut after a refused append or flush.
  void AnnulerAjout(int64_t ADebut);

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
  // needs it; with FCommitsValides it holds the head of the open file and a
  // record per commit since.
  std::unique_ptr<TFileStream> FFichierCommits;
  bool FCommitsValides = false;
  // The blocks appended since the last flush (the pending commit): where
  // they start in the file (-1: none) and their CRC-32.
  int64_t FDebutCommit = -1;
  uint32_t FCrcCommit = 0;
  // The end of the last commit recorded (the head's S when none yet).
  int64_t FFinCommits = -1;
  // Set by a read: a record of the commit file does not match its bytes.
  bool FCommitEndommage = false;
  // Set by a read: where the whole journal ends (-1: the whole file).
  int64_t FFinJournalEntier = -1;
  // Set by a read: the journal is checked by the commit file from that
  // offset (-1: not checked); a block that does not read there is damage.
  int64_t FDebutCommitsVerifies = -1;
};

}  // namespace ks
