// The base files the data server read or saved under a new name, most
// recent first: what its reopen menus offer, and where the file choosers of
// the displayed base open (CheminInitialOuvertureBase,
// GestionnaireNetBaseAffichee.h).
//
// TGestionDernieresBasesOuvertes (IGestionDernieresBasesOuvertes) keeps at
// most its maximum of full paths (the value given at creation, at most 99;
// the data server keeps 20), of which the menus show the visible count (10 at
// creation, never above the maximum). Its stored form is the node
// "DernieresBasesLues" of the application's configuration store:
// "NbMaxBasesVisibles" (the visible count), "NbBasesMemorisees" (how many
// paths follow) and "BasesMemorisees0", "BasesMemorisees1"... (the paths,
// most recent first), each an element holding its value as text. It is read
// at creation (a value absent keeps its default, a count that is not a
// number reads as 0, a path absent as empty) and written whole after each
// change, the store saved then; without a store nothing is read or written.
//
// AjouterOuRetirer (path, adding): the path is found by exact comparison.
// Added, it goes to position 0, the entries before its old place moving down
// one (all of them when it was absent, the oldest falling off a full list);
// removed, the entries after it move up. Either way the list is saved and
// evt_ChangementOrdre announced, also when nothing moved. Changing the
// visible count announces evt_ChangementNbBases.
//
// TNotifiantNetBasePourGestionDernieresBasesOuvertes follows one base (the
// displayed one, made by the per-base graph) and adds its file to the list at
// the end of each read and of each save under another name; it forgets the
// base when the base is destroyed.
//
// Threads: the main thread. Ownership: the list is self-freeing (the
// extension dictionary holds the program's); the notifier lives with its base
// (a companion of its in-memory base), the list held counted.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/types/TypeInfo.h"

namespace ks {

class TBaseXi;
class TNetBase;
struct IPersistanceParametresApplicatif;
enum class TypeEvenementNetBase : uint8_t;

enum class TypeEvenementBasesOuvertes : uint8_t {
  evt_ChangementOrdre,    // the list changed
  evt_ChangementNbBases,  // the visible count changed
};
KS_TYPE_ENUM(TypeEvenementBasesOuvertes, evt_ChangementOrdre, evt_ChangementNbBases)

using TEvenementBasesOuvertes = TMethode<void(TypeEvenementBasesOuvertes)>;

// The number of paths the data server keeps.
inline constexpr int32_t cNombreBasesMemoriseesServeur = 20;

struct IGestionDernieresBasesOuvertes : virtual IInterface {
  KS_INTERFACE(IGestionDernieresBasesOuvertes, "{6140A19D-A34B-4DBB-89C3-636B2DF0949D}")
  virtual int32_t GetNbMaxBasesVisibles() = 0;
  // The visible count: min(ANombre, maximum kept); saved, evt_ChangementNbBases.
  virtual void SetNbMaxBasesVisibles(int32_t ANombre) = 0;
  virtual int32_t GetNbMaxBasesMemorisees() = 0;
  virtual int32_t GetNbBases() = 0;
  // The path at APosition; empty beyond the last.
  virtual QString GetBase(int32_t APosition) = 0;
  // The event, to subscribe.
  virtual TInvocateurMethodes<TEvenementBasesOuvertes>& GetEvenement() = 0;
  virtual void AjouterOuRetirer(const QString& ANomFichier, bool AAjouter) = 0;

 protected:
  ~IGestionDernieresBasesOuvertes() = default;
};

class TGestionDernieresBasesOuvertes : public TObjetInterfacable, public virtual IGestionDernieresBasesOuvertes {
  KS_CLASSE_DECLAREE(TGestionDernieresBasesOuvertes, TObjetInterfacable)
  KS_INTERFACES(IGestionDernieresBasesOuvertes)
 public:
  // APersistance may be nil; ANbMaxBasesMemorisees is brought into 1..99.
  TGestionDernieresBasesOuvertes(IPersistanceParametresApplicatif* APersistance, int32_t ANbMaxBasesMemorisees);

  int32_t GetNbMaxBasesVisibles() override { return FNbMaxBasesVisibles; }
  void SetNbMaxBasesVisibles(int32_t ANombre) override;
  int32_t GetNbMaxBasesMemorisees() override { return FNbMaxBasesMemorisees; }
  int32_t GetNbBases() override { return int32_t(FBases.size()); }
  QString GetBase(int32_t APosition) override;
  TInvocateurMethodes<TEvenementBasesOuvertes>& GetEvenement() override { return FEvenement; }
  void AjouterOuRetirer(const QString& ANomFichier, bool AAjouter) override;

  // The node name of the stored form.
  static const QString& NomNoeud();

 private:
  void Lire();
  void Enregistrer();

  Ptr<IPersistanceParametresApplicatif> FPersistance;
  TInvocateurMethodes<TEvenementBasesOuvertes> FEvenement;
  int32_t FNbMaxBasesMemorisees;
  int32_t FNbMaxBasesVisibles = 10;
  QStringList FBases;  // position 0 the most recent
};

class TNotifiantNetBasePourGestionDernieresBasesOuvertes : public TObject {
  KS_CLASSE_DECLAREE(TNotifiantNetBasePourGestionDernieresBasesOuvertes, TObject)
 public:
  TNotifiantNetBasePourGestionDernieresBasesOuvertes(TNetBase* ANetBase,
                                                     IGestionDernieresBasesOuvertes* AGestionDernieresBasesOuvertes);
  ~TNotifiantNetBasePourGestionDernieresBasesOuvertes() override;
  TNotifiantNetBasePourGestionDernieresBasesOuvertes(const TNotifiantNetBasePourGestionDernieresBasesOuvertes&) = delete;
  TNotifiantNetBasePourGestionDernieresBasesOuvertes& operator=(
      const TNotifiantNetBasePourGestionDernieresBasesOuvertes&) = delete;

  // A notifier for ANetBase, kept by ABaseXi (its in-memory base) as a
  // companion freed with it; nothing when either is nil.
  static void Creer(TNetBase* ANetBase, TBaseXi* ABaseXi, IGestionDernieresBasesOuvertes* AGestion);

  TNetBase* NetBase() const { return FNetBase; }

 private:
  void SurEvenementNetBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);

  TNetBase* FNetBase;  // not owned; nil once destroyed
  Ptr<IGestionDernieresBasesOuvertes> FGestionDernieresBasesOuvertes;
};

}  // namespace ks
