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
// held counted by its base; it holds its base without counting it (the
// file lives within its base), and the data items it announces are not
// owned (each tells the file when it goes).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/Interface.h"
#include "core/objects/ObjetInterfacable.h"
#include "database/netbase/NetDonnee.h"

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

// The lock modes a base file is opened with.
enum class TypeModeOuvertureFichier : uint8_t {
  GOF_Aucun,
  GOF_LectureSeule,
  GOF_LectureEcriture,
  GOF_LectureEcritureExclusive,
  GOF_LectureSeuleExclusive,
};

// What the base-file format reads of the base a file holds, and gives it
// back when the file is read.
struct INetBaseFichier : virtual IInterface {
  KS_INTERFACE(INetBaseFichier, "{3E8C5A17-2B94-4D6F-A1C8-5F07E9D2B463}")
  // The format version of the running program (written in the head).
  virtual TypeVersion VersionProgramme() = 0;
  // The base identifier (a GUID text), its flag word, and the number of data
  // items registered (as many DATA blocks are written).
  virtual QString GetIdentifiantBase() = 0;
  virtual uint32_t GetFlagsBase() = 0;
  virtual int32_t NombreNetDonnees() = 0;
  // The data item registered under ANom (a name read from a file, translated
  // for the file's version when the base has a translator); nil when none.
  virtual TCustomNetDonnee* GetNetDonneeParNom(const QString& ANom) = 0;
  // The state set, one bit per state number (EtatNetBaseFluxRecu...).
  virtual uint32_t EtatsBase() = 0;
  // What the head of a file gives the base before its parameters are read:
  // its identifier, its flag word, the product kind of the file.
  virtual void SetIdentifiantBase(const QString& AIdentifiant) = 0;
  virtual void SetFlagsBase(uint32_t AFlags) = 0;
  virtual void SetProduitFichier(uint8_t AProduit) = 0;
  // The file's version handed to the base (converters made for an older one).
  virtual void SetVersions(const TypeVersion& AVersion, bool ACreerConvertisseurs) = 0;
  // Empties every table and resets the parameters to their defaults.
  virtual void ViderBase() = 0;

 protected:
  ~INetBaseFichier() = default;
};

struct IFichierNetBase : virtual IInterface {
  KS_INTERFACE(IFichierNetBase, "{9D2B6E41-3C7A-4F18-B5E0-7A4C1D8F2E63}")
  // 1. Stores AExtension (with its dot) and puts it on the file name.
  virtual void SetExtension(const QString& AExtension) = 0;
  // 2. The extension, with its dot (".kal").
  virtual QString GetExtension() = 0;
  // 3. The full file name (it always carries the extension).
  virtual QString GetNomFichier() = 0;
  // 4. Nothing for an empty name; with APrendreExtension the name's own
  // extension (if any) becomes the file's; the file name becomes ANom with
  // the file's extension. May raise when the file cannot take the name.
  virtual void SetNomFichier(const QString& ANom, bool APrendreExtension) = 0;
  // 5. True while a file is open and its handle still valid.
  virtual bool EstOuvert() = 0;
  // 6. The file exists on disk.
  virtual bool Existe() = 0;
  // 7. Deletes the file when it exists (whether it went); True when it does not exist.
  virtual bool Supprimer() = 0;
  // 8. The open file as a binary formatter; nil when the file is not open.
  virtual IBinaryFormatter* GetFichierOuvert() = 0;
  // 9. Replaces the open file (nil: none; the previous one is let go, which closes it).
  virtual void SetFichierOuvert(const Ptr<TFichierReseau>& AFichier) = 0;
  // 10. The owning base (nil for a file that serves none).
  virtual TNetBase* GetNetBase() = 0;
  // 11. When the file ANom exists, replaces it by an empty file; a failure
  // is answered in AErreur ("Impossible de copier le fichier %s en %s").
  virtual void RemplacerParFichierVide(const QString& ANom, Ptr<IResultat>& AErreur) = 0;
  // 12. Copies the base file to ACible (from the disk when ADepuisDisque,
  // else from the open file); a failure is answered in AErreur.
  virtual void Copier(const QString& ACible, bool ADepuisDisque, Ptr<IResultat>& AErreur) = 0;
  // 13. The whole file content written into AFormateur as a sized block
  // (opened read-only for the time of the call when it is not open).
  virtual void EcrireDansFormateur(IBinaryFormatter* AFormateur) = 0;
  // 14. Adds the open file to AZip; whether the file exists and was added
  // (False for an existing file that is not open).
  virtual bool AjouterAZip(TCompresseurZip* AZip) = 0;
  // 15. Creates (or replaces) the file and keeps it open in AMode; a failed
  // opening raises EFCreateError ("Impossible de créer le fichier %s").
  virtual void Creer(TypeModeOuvertureFichier AMode, Ptr<IResultat>& AErreur) = 0;
  // 16. Opens the existing file in AMode when none is open (with AReessai, a
  // refused opening is tried again, bounded); a failure is answered in
  // AErreur ("Impossible d'ouvrir le fichier %s", "Le fichier %s n'existe pas").
  virtual void Ouvrir(TypeModeOuvertureFichier AMode, bool AReessai, Ptr<IResultat>& AErreur) = 0;
  // 17. Closes the open file (nothing when none is).
  virtual void Fermer() = 0;
  // 18. Clears the commands-written flag and flushes the open file to the
  // disk; a refusal raises EExceptionEcritureFichierPhysique.
  virtual void ForcerEcriture() = 0;
  // 19. The file's size (open stream, else on disk), plus the raw formatter's value overhead.
  virtual int64_t Taille() = 0;
  // 20. The writing formatter class's integer answer (0 for every class here).
  virtual int32_t ValeurClasseEcriture() = 0;
  // 21. Reopens an open file whose handle became invalid (when AAutorise),
  // else raises EExceptionEcritureFichier ("Fichier ouvert invalide").
  virtual void Reouvrir(bool AAutorise) = 0;
  // 22. Registers a data item to be written (nothing when it already is).
  virtual void DeclarerNetDonnee(TCustomNetDonnee* ADonnee) = 0;
  // 23. Commands were appended since the last ForcerEcriture.
  virtual bool CommandesEcrites() = 0;
  // 24. Appends, in order, the blocks of the commands marked
  // ACS_EcritureDansFichier; raises EExceptionEcritureFichier on failure.
  virtual void EcrireCommandes(const std::vector<TypeCommandeSerialisee>& ACommandes, Ptr<IResultat>& AErreur) = 0;
  // 25. Stores a 32-bit value the file object does not use.
  virtual void SetValeurFichier(uint32_t AValeur) = 0;
  // 26. Reads the whole base from the open file: parameters, data items (the
  // table class names added to ANomsClasses when given), the journal replay.
  // Soft errors are answered in AErreur; a failure raises (see TFichierNetBase).
  virtual void Lire(QStringList* ANomsClasses, IProgression* AProgression, Ptr<IResultat>& AErreur) = 0;
  // 27. Writes the whole base: with ACible nil to the file (crash-safe),
  // else into ACible (a sized block, or the raw bytes in state 19).
  virtual void Ecrire(IBinaryFormatter* ACible, IProgression* AProgression, Ptr<IResultat>& AErreur) = 0;
  // 28-29. The base's parameters read from (written to) the PARAM section
  // through AFormateur; nothing here (the product's file classes fill them).
  virtual void LireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>& AErreur) = 0;
  virtual void EcrireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>& AErreur) = 0;
  // The base held in the file, as the format sees it; nil for a file that
  // serves no base (AccesNetBaseFichier gives it for a TNetBase).
  virtual INetBaseFichier* GetNetBaseFichier() = 0;

 protected:
  ~IFichierNetBase() = default;
};

// The zip writer the base's files are added to (made over a zip library by
// the server).
class TCompresseurZip : public TObject {
  KS_CLASSE(TCompresseurZip, TObject)
 public:
  TCompresseurZip() = default;
  TCompresseurZip(const TCompresseurZip&) = delete;
  TCompresseurZip& operator=(const TCompresseurZip&) = delete;

  // Opens (creates) the archive ANomZip, with the zip extension forced when AForcerExtension.
  virtual void OuvrirArchive(const QString& ANomZip, bool AForcerExtension) = 0;
  // Adds the file ANom (read from ANomSurDisque when not empty) to the
  // archive, with its folder when AAvecRepertoireBase; whether it was added.
  virtual bool AjouterFichier(const QString& ANom, bool AAvecRepertoireBase, const QString& ANomSurDisque) = 0;
  // Adds the content of AFlux (from its beginning) under the name ANom;
  // whether it was added (False at this level).
  virtual bool AjouterFichierDepuisStream(const QString& ANom, TStream* AFlux, bool AAvecRepertoireBase) {
    return false;
  }
};

// Makes the binary formatter placed over an open file's stream (UTF-8);
// when it raises, the stream stays its caller's.
using TFabriqueFormateurFichier = TBinaryFormatter* (*)(TStream* AFlux, bool APossedeFlux);
// The raw formatter of the base files: a TBinaryFormatter.
TBinaryFormatter* FabriquerBinaryFormatterFichier(TStream* AFlux, bool APossedeFlux);

class TFichierNetBase : public TObjetInterfacable, public virtual IFichierNetBase, public virtual INetEnvoiPartiel {
  KS_CLASSE(TFichierNetBase, TObjetInterfacable)
  KS_INTERFACES(IFichierNetBase, INetEnvoiPartiel)
 public:
  // Self-freeing. The file of ANetBase (not counted; may be nil for a file
  // that serves no base), with the raw formatter AFabrique (nil: a
  // TBinaryFormatter) and the extension AExtension (with its dot). Takes the
  // base's formatter-class list and serialisation context.
  TFichierNetBase(TNetBase* ANetBase, TFabriqueFormateurFichier AFabrique, const QString& AExtension);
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
  TNetBase* GetNetBase() override { return FNetBase; }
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
  INetBaseFichier* GetNetBaseFichier() override;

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
  TNetFormatter* FFormateurLecture = nullptr;   // owned, during a read
  TNetFormatter* FFormateurEcriture = nullptr;  // owned, during a write
  Ptr<IListeNetFormatterClass> FListeNetFormatterClass;
  bool FCommandesEcrites = false;
  TNetBase* FNetBase;  // not counted
  Ptr<IContexteSerialisation> FContexteSerialisation;
  Ptr<TFichierReseau> FFichierOuvert;
  TypeModeOuvertureFichier FModeOuverture = TypeModeOuvertureFichier::GOF_Aucun;  // of the open file
  Ptr<INetBaseFichier> FAccesNetBase;  // the base as the format sees it, made on first use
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
