// What a persisted base and its formatters see of the base file
// (IFichierNetBase), and what the format and the base file object read of
// the base a file holds and give it back (INetBaseFichier). The base file
// object that implements the first is TFichierNetBase
// (database/fichier/FichierNetBase.h), the persisted base TNetBase
// (database/netbase/NetBase.h) the second; the formats and the file object
// see the file and the base only through these two.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "core/objects/Interface.h"
#include "core/system/OuvertureFichierBase.h"
#include "database/donnees/NetDonnee.h"

namespace ks {

class TBaseXi;
class TCompresseurZip;
class TCustomNetDonnee;
class TFichierReseau;
class TMemoryStream;
class TNetBase;
struct IBinaryFormatter;
struct IContexteSerialisation;
struct IListeNetFormatterClass;
struct INetTranslateurNomNetDonnee;
struct IProgression;
struct IResultat;
struct TypeCommandeSerialisee;
struct TypeVersion;

// State numbers of a base's state set that its file object reads (the
// others: NetDonnee.h, NetBase.h).
inline constexpr int EtatNetBaseEcritureDebutee = 16;  // cleared at the start of every write
inline constexpr int EtatNetBaseEcritureMemoire = 19;  // writing into a memory stream

// What the base-file format and the base file object read of the base a
// file holds, and give it back when the file is read.
struct INetBaseFichier : virtual IInterface {
  KS_INTERFACE(INetBaseFichier, "{3E8C5A17-2B94-4D6F-A1C8-5F07E9D2B463}")
  // The format version of the running program (written in the head).
  virtual TypeVersion VersionProgramme() = 0;
  // The base identifier (a GUID text), its flag word, and the number of data
  // items registered (as many DATA blocks are written).
  virtual QString GetIdentifiantBase() = 0;
  virtual uint32_t GetFlagsBase() = 0;
  virtual int32_t NombreNetDonnees() const = 0;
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

  // What the base file object reads of its base besides.
  // The persisted base itself (nil for a base that is not one).
  virtual TNetBase* NetBasePersistee() = 0;
  // The formatter-class list of its files, its serialisation context, its
  // lock mode, its in-memory base (each may be nil).
  virtual IListeNetFormatterClass* ListeNetFormatterClass() const = 0;
  virtual IContexteSerialisation* ContexteSerialisation() const = 0;
  virtual TypeModeOuvertureFichier ModeOuverture() const = 0;
  virtual TBaseXi* BaseXi() const = 0;
  // Whether the state AEtat is present; adds it (see TNetBase::ActiverEtat).
  virtual bool EtatActif(int AEtat) const = 0;
  virtual void ActiverEtat(int AEtat) = 0;
  // The product kind of the format that reads a received stream.
  virtual void SetProduitFormat(uint8_t AProduit) = 0;
  // The translator of item names during a read (nil: none).
  virtual void SetTranslateurNoms(INetTranslateurNomNetDonnee* ATranslateur) = 0;
  // The number of stored-table descriptors.
  virtual int32_t NombreNetTables() const = 0;
  // The version of the base's data.
  virtual TypeVersion VersionDonneesBase() = 0;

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
  // else into ACible (a sized block, or the raw bytes with EtatNetBaseEcritureMemoire).
  virtual void Ecrire(IBinaryFormatter* ACible, IProgression* AProgression, Ptr<IResultat>& AErreur) = 0;
  // 28-29. The base's parameters read from (written to) the PARAM section
  // through AFormateur; nothing here (the product's file classes fill them).
  virtual void LireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>& AErreur) = 0;
  virtual void EcrireParametresBase(IBinaryFormatter* AFormateur, Ptr<IResultat>& AErreur) = 0;
  // The base held in the file, as the format sees it; nil for a file that
  // serves no base (a TNetBase is its own).
  virtual INetBaseFichier* GetNetBaseFichier() = 0;

 protected:
  ~IFichierNetBase() = default;
};

}  // namespace ks
