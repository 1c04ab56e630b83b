// The corrections run on a planning base once its file has been read: the
// ones that need the whole base and go through the business services, so
// that they cannot be made while the tables are read (placeholder rows older
// versions kept, settings that moved from rows to parameters, links that are
// now computed).
//
// TListePatcheursNetBase is the generic list: each correction is registered
// with the products whose files it concerns, a range of file versions and its
// options. Appliquer runs them in registration order on the rule of
// DoitAppliquer; each correction catches its own failures, and the errors the
// list gathered go to the caller under a separating title line (the base file
// layer puts them under "PATCHS CORRECTIFS").
//
// TListePatcheursNetBaseKS holds the planning's eleven corrections, all for
// the planning product's files, none with options, in this order (below a
// version: that version as maximum, no minimum):
//   1. below 10.0.0: resources without a name: the wishes and unavailability
//      of a nameless teacher or class become the default of its kind, then
//      every nameless resource is deleted;
//   2. below 10.0.0: subjects without a label are deleted;
//   3. below 10.0.0: kinds of establishment without a label: their
//      establishments lose the kind, then the kind is deleted;
//   4. below 10.0.0: civilities without a name: their students, guardians and
//      resources lose the civility, then it is deleted;
//   5. always: family relations without an element are deleted;
//   6. always: curriculum contributions of no weight lose their
//      personalisations and are removed;
//   7. below 9.0.0: every student receives a new random password;
//   8. below 11.0.0: the stored links between parts that the computed links
//      now produce are deleted;
//   9. below 11.0.2: the links of a student to a grading service of a period
//      are deleted when that service has a parent service;
//  10. below 11.0.0: the availabilities of each TD and option group are
//      copied from the class of its partition;
//  11. below 12.0.0: the lunch-break rule that applies to classes also
//      applies to partitions.
// Service calls go through the base's list of service proxies; a correction
// whose services the base lacks does nothing. Corrections 1, 2 and 6 ignore
// their services' failures; 3 and 4 abandon the row that failed and report
// it; the others report theirs. Corrections 8 and 9 delete rows directly from
// their tables (recorded as the tables record any change).
//
// Threads: the main thread, like the base. Ownership: a list is made by the
// base's instanciator after a file is read and freed once applied; it does
// not own the base.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "core/application/InformationApplication.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/Resultat.h"
#include "core/types/TypeInfo.h"
#include "database/netbase/NetBase.h"

namespace ks {

class TBaseXi;
class TBaseXiKS;

// Products whose files a correction concerns: bit n for the product of
// ordinal n (2 bytes).
using TypeProduitsQuarnSolvane = TSet<TypeProduitQuarnSolvane, 0, 15>;

enum class TypeOptionApplicationPatch : uint8_t {
  OAP_SurConversionBase,  // also runs whenever the base is being converted
  OAP_DebugSeulement      // only in a debugging build
};
using TypeOptionsApplicationPatch = TSet<TypeOptionApplicationPatch, 0, 7>;

using TypeProcedurePatch = std::function<void()>;

// One registered correction.
struct TypePatcheur {
  TypeProduitsQuarnSolvane Produits;
  TypeVersion VersionMin;  // empty: no lower bound
  TypeVersion VersionMax;  // versions below it; empty: no upper bound
  TypeOptionsApplicationPatch Options;
  TypeProcedurePatch FctPatch;
  QString Nom;  // the entry of the report
};

// What the corrections did: for each entry (a correction's name), its
// information, in the order the entries were first given.
class TRapportPatcheur {
 public:
  // Adds AInformation to the entry AEntree (a new line when it has some already).
  void Ajouter(const QString& AEntree, const QString& AInformation);
  // The information of AEntree; empty when absent.
  QString Information(const QString& AEntree) const;
  QStringList Entrees() const;
  int32_t Nombre() const { return int32_t(FEntrees.size()); }

 private:
  std::vector<std::pair<QString, QString>> FEntrees;
};

// True for a program built for debugging (assertions on).
bool ProgrammeEnDebogage();

class TListePatcheursNetBase : public TObjetInterfacable, public virtual IListePatcheursNetBase {
  KS_CLASSE_DECLAREE(TListePatcheursNetBase, TObjetInterfacable)
  KS_INTERFACES(IListePatcheursNetBase)
 public:
  // A list of class T over ABase for a file of product AProduitFichier (an
  // ordinal of TypeProduitQuarnSolvane) and version AVersionFichier: the
  // base bound (LierBase), the corrections registered (EnregistrerPatcheurs).
  template <class T, class... A>
  static Ptr<T> Creer(TBaseXi* ABase, uint8_t AProduitFichier, const TypeVersion& AVersionFichier, A&&... AAutres) {
    Ptr<T> liste = Nouveau<T>(AProduitFichier, AVersionFichier, std::forward<A>(AAutres)...);
    TListePatcheursNetBase* generique = liste.get();
    generique->LierBase(ABase);
    generique->EnregistrerPatcheurs();
    return liste;
  }

  // Runs the corrections (see DoitAppliquer) in registration order on the
  // bound base, AForcer being the conversion flag; the errors gathered go
  // into AErreur under the title line. ABase (the persisted base) is not read.
  void Appliquer(TNetBase* ABase, bool AForcer, Ptr<IResultat>& AErreur) override;

  // Whether APatcheur runs for a file of product AProduit and version
  // AVersion, with the conversion flag AConversion, in a debugging build or not.
  static bool DoitAppliquer(const TypePatcheur& APatcheur, uint8_t AProduit, const TypeVersion& AVersion,
                            bool AConversion, bool ADebogage);

  // Registration: with both bounds; without bounds; with a maximum only.
  void AjouterPatcheur(const TypeProduitsQuarnSolvane& AProduits, const TypeVersion& AVersionMin,
                       const TypeVersion& AVersionMax, const TypeOptionsApplicationPatch& AOptions,
                       TypeProcedurePatch AFctPatch, const QString& ANom);
  void AjouterPatcheurSansVersion(const TypeProduitsQuarnSolvane& AProduits,
                                  const TypeOptionsApplicationPatch& AOptions, TypeProcedurePatch AFctPatch,
                                  const QString& ANom);
  void AjouterPatcheurVersionMax(const TypeProduitsQuarnSolvane& AProduits, const TypeVersion& AVersionMax,
                                 const TypeOptionsApplicationPatch& AOptions, TypeProcedurePatch AFctPatch,
                                 const QString& ANom);

  const std::vector<TypePatcheur>& Patcheurs() const { return FPatcheurs; }
  TBaseXi* BaseXi() const { return FBaseXi; }
  uint8_t ProduitFichier() const { return FProduitFichier; }
  const TypeVersion& VersionFichier() const { return FVersionFichier; }
  TRapportPatcheur& Rapport() { return FRapport; }
  // Whether the program counts as a debugging build (ProgrammeEnDebogage by default).
  void SetDebogage(bool AValeur) { FDebogage = AValeur; }

  // Use Creer.
  TListePatcheursNetBase(uint8_t AProduitFichier, const TypeVersion& AVersionFichier);

 protected:
  // Keeps the base.
  virtual void LierBase(TBaseXi* ABase) { FBaseXi = ABase; }
  // Registers the corrections; none here.
  virtual void EnregistrerPatcheurs() {}

  // A failure the report must show: AMessage under the running correction's name.
  void AjouterErreurPatch(const QString& AMessage);
  // The errors of AResultat (nothing when nil or not an error), under the running correction's name.
  void AjouterResultatPatch(IResultat* AResultat);

  // The two counters, reset before each correction: rows corrected, calls failed.
  int32_t FNombreCorriges = 0;
  int32_t FNombreEchecs = 0;

 private:
  TBaseXi* FBaseXi = nullptr;  // not owned
  uint8_t FProduitFichier;
  TypeVersion FVersionFichier;
  std::vector<TypePatcheur> FPatcheurs;
  std::vector<Ptr<IResultat>> FErreurs;  // one per correction that failed somewhere, titled with its name
  Ptr<IResultat> FErreurPatch;           // the running correction's
  QString FNomEnCours;
  TRapportPatcheur FRapport;
  bool FDebogage;
};

class TListePatcheursNetBaseKS : public TListePatcheursNetBase {
  KS_CLASSE_DECLAREE(TListePatcheursNetBaseKS, TListePatcheursNetBase)
 public:
  // The eleven corrections (see the header), public for their tests.
  void PatchRessourcesSansNom();
  void PatchMatieresSansLibelle();
  void PatchGenresEtablissementSansLibelle();
  void PatchCivilitesSansNom();
  void PatchRelationsFamilleSansElement();
  void PatchApportsCursusSansQuotite();
  void PatchMotsDePasseEleves();
  void PatchLiensPartieCalcules();
  void PatchSousServicesNotation();
  void PatchDisponibilitesTDEtOptions();
  void PatchGenresDemiPension();

  TBaseXiKS* BaseXiKS() const { return FBaseXiKS; }

  // Use Creer.
  using TListePatcheursNetBase::TListePatcheursNetBase;

 protected:
  // Also keeps the base as a planning base (nil for another kind).
  void LierBase(TBaseXi* ABase) override;
  void EnregistrerPatcheurs() override;

 private:
  TBaseXiKS* FBaseXiKS = nullptr;  // not owned
};

// The planning's corrections for the file ANetBase has just read: its
// product and its file version (nil when ANetBase holds no planning base).
// An auxiliary base's instanciator gives the planning product itself
// (AProduit), whatever the file said.
Ptr<IListePatcheursNetBase> CreerListePatcheursKS(TNetBase* ANetBase);
Ptr<IListePatcheursNetBase> CreerListePatcheursKS(TNetBase* ANetBase, TypeProduitQuarnSolvane AProduit);

// What a planning base's instanciator answers (CreerListePatcheurs is asked
// without the base): the list made by CreerListePatcheursKS for the base
// Appliquer is given, then applied. AProduit set: that product in place of the file's.
class TListePatcheursALaLectureKS : public TObjetInterfacable, public virtual IListePatcheursNetBase {
  KS_CLASSE_DECLAREE(TListePatcheursALaLectureKS, TObjetInterfacable)
  KS_INTERFACES(IListePatcheursNetBase)
 public:
  explicit TListePatcheursALaLectureKS(std::optional<TypeProduitQuarnSolvane> AProduit = std::nullopt)
      : TObjetInterfacable(true), FProduit(AProduit) {}
  void Appliquer(TNetBase* ABase, bool AForcer, Ptr<IResultat>& AErreur) override;

 private:
  std::optional<TypeProduitQuarnSolvane> FProduit;
};

}  // namespace ks
