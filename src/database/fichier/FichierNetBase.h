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
// beside the old one, flushed, then renamed over it) and EcrireCommandes
// (appended blocks; a block cut by a crash is left out when read).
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

 private:
  // Tells every registered item that can be sent in part.
  void MarquerEnvoiPartielDesDonnees(bool AValeur);
  void SurDestructionNetDonnee(TCustomNetDonnee* ADonnee);
  // The whole base image delivered to the open file (see Ecrire).
  void EcrireImage(TMemoryStream& AImage);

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
  TNetBase* FNetBase;  // not counted
  Ptr<IContexteSerialisation> FContexteSerialisation;
  Ptr<TFichierReseau> FFichierOuvert;
  TypeModeOuvertureFichier FModeOuverture = TypeModeOuvertureFichier::GOF_Aucun;  // of the open file
  Ptr<INetBaseFichier> FAccesNetBase;  // the base as the format sees it, made on first use
};

}  // namespace ks
