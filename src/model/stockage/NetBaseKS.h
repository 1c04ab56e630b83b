// The persisted planning base: the transactional persisted base bound to a
// planning base (TBaseXiKS), which registers the planning's data items in the
// one order they are written in, read from and declared to the SQL export.
//
// Registration (CreerNetDonnees, at creation and whenever the data version
// changes in its first three numbers):
//   1. the parameter step: the item "PARAMBASE" (TNetDonneeParametresBaseKS,
//      in files from 7.0.0.0), then the 20 parameter blocks of
//      BlocsParametresKS(), each bound to the planning base's set of its slot;
//   2. the 152 stored tables of TablesKS() that the data version holds, in
//      order (InstanciateurTableKS.h); each descriptor kept at its rank;
//   3. "NOTIFICATIONS", last.
// Before every write (and every copy), the properties set takes the date of
// the write (0 for a base in state 13, 0x2000) and the base's identity card
// (CompagnonsStockageKS.h). When the base's name changes, the external-files
// table is told (not in a working copy, state 9, 0x200).
//
// TNetBaseClientServeurKS, the form the data server opens, adds:
//  - the readability check of a file being examined: after the version check
//    of every base, a file of one of the product's three formats is refused
//    below the one-number version M - 3, M the program's first number
//    ("%0:s ne permet pas de relire ..."), and accepted (1) otherwise;
//  - the transaction step: every new transaction receives the infos of the
//    derived caches, in this order: computed links, teaching-service
//    sessions, computed headcounts;
//  - after a save under another name, the external files follow the base:
//    the folder beside the base file named after it (F/Nom for F/Nom.kal,
//    composed with the host's path rules) is replaced by a copy of the former
//    base's folder. The copy is made in a new folder beside the target and
//    swapped in only once whole, so a failed copy leaves the former folder
//    and the target's previous folder as they were; two folders of which one
//    contains the other are refused before anything is touched, and only the
//    computed folder is ever replaced.
//
// Threads: the main thread, like every base. Ownership: the data items belong
// to the base's list; the fields here only point at them. The caches and the
// external-files table are not owned.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/application/InformationApplication.h"
#include "database/netbase/NetBaseTrans.h"
#include "database/netbase/NetParametresBase.h"
#include "model/base/BaseXiKS.h"
#include "model/stockage/InstanciateurTableKS.h"

namespace ks {

struct IParticipantTransactionKS;
struct IProgression;

// "PARAMBASE" of a planning base: the parameter blocks by name, in files from 7.0.0.0.
class TNetDonneeParametresBaseKS : public TNetDonneeParametresBase {
  KS_CLASSE_DECLAREE(TNetDonneeParametresBaseKS, TNetDonneeParametresBase)
 public:
  explicit TNetDonneeParametresBaseKS(TNetBase* ABase);
};

class TNetBaseKS;

// One parameter block of the planning: its name in the base file, the slot
// of the set it stores, and its maker (nil: the generic persisted set, until
// the block's own layout is written).
using TFabriqueBlocParametresKS = Detenu<TNetParametresBase> (*)(TNetBaseKS* ABase, TParametresBase* AParametres,
                                                                  const QString& ANom);
struct TBlocParametresKS {
  const char* Nom;
  TypeParametresKS Parametres;
  TFabriqueBlocParametresKS Fabrique = nullptr;
};
// The 20 blocks, in registration order.
const std::array<TBlocParametresKS, NombreParametresKS>& BlocsParametresKS();

// The derived caches that take part in every transaction, in the order
// their infos are added.
enum class TypeParticipantTransactionKS : uint8_t { ptCacheLiens, ptGestionSeanceDeService, ptCacheEffectifCalcule };
inline constexpr std::size_t NombreParticipantsTransactionKS = 3;

// The external-files folder of the base file ANomFichier: its folder joined
// with its name without extension; empty for an empty name.
QString RepertoireFichiersExternesKS(const QString& ANomFichier);

class TNetBaseKS : public TNetBaseTrans {
  KS_CLASSE_DECLAREE(TNetBaseKS, TNetBaseTrans)
 public:
  // As TNetBase; the event handler is subscribed on the base's manager.
  TNetBaseKS(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaireApplication,
             TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation, TBaseXi* ABaseXi);

  // Binds as the transactional base does and keeps the base as a planning base.
  void AttacherBaseXi(TBaseXi* ABaseXi) override;
  // The planning base (nil before binding or for another kind of base).
  TBaseXiKS* BaseXiKS() const { return FBaseXiKS; }

  // The registration step (see the header).
  void CreerNetDonnees() override;
  // The parameter step: "PARAMBASE" and its 20 blocks.
  virtual void CreerNetParametres();
  // The descriptor of one line of the tables' list: its instanciator's
  // answer (nil without instanciator: a table not written yet is skipped).
  virtual TNetXi* InstancierLigneKS(const TLigneTableKS& ALigne);
  // A file whose head was read (ACode 1) and that the version check does
  // not refuse is readable (1); otherwise the answer of every base.
  int32_t AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur, uint8_t AProduit,
                         const TypeVersion& AVersion) override;
  // Before a write: the properties set refreshed. After a reading: the
  // external files' rollback the reading asked for.
  void Etape(int32_t AEtape, Ptr<IResultat>& AErreur) override;

  TNetDonneeParametresBaseKS* NetDonneeParametres() const { return FNetDonneeParametres; }
  // The block of a slot (nil before registration).
  TNetParametresBase* NetParametres(TypeParametresKS AParametres) const {
    return FNetParametres[std::size_t(AParametres)];
  }
  // The descriptor of the table of rank ARang (1 to 152); nil when the data
  // version does not hold it or its descriptor is not written yet.
  TNetXi* NetTableKS(int32_t ARang) const { return FNetTablesKS.at(std::size_t(ARang - 1)); }

  // The base file's name as the card and the external files know it.
  QString NomBasePourCarte() const;

 protected:
  void Destroy() override;
  Detenu<TNetBase> NouvelleBaseMemeClasse(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                                          TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation,
                                          TBaseXi* ABaseXi) override;

 private:
  void SurEvenementNetBaseKS(TNetBase* ABase, TypeEvenementNetBase AEvenement);
  void RafraichirProprietes();
  void AbonnerEvenementsKS(bool AAbonner);

  TBaseXiKS* FBaseXiKS = nullptr;
  bool FAbonne = false;
  TNetDonneeParametresBaseKS* FNetDonneeParametres = nullptr;
  std::array<TNetParametresBase*, NombreParametresKS> FNetParametres{};
  std::array<TNetXi*, 152> FNetTablesKS{};
};

class TNetBaseClientServeurKS : public TNetBaseKS {
  KS_CLASSE_DECLAREE(TNetBaseClientServeurKS, TNetBaseKS)
 public:
  using TNetBaseKS::TNetBaseKS;

  // The readability check (see the header).
  int32_t AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur, uint8_t AProduit,
                         const TypeVersion& AVersion) override;
  // The transactional base's transaction, then the caches' infos in order.
  void CreerTransaction(bool ASimulation, Ptr<ITransactionBase>& ATransaction) override;
  // The same for a nested level without an object: the caches' infos attached to it.
  bool OuvrirNiveauImbrique(uint64_t& AJeton) override;
  // The external files follow the base (see the header). Raises Exception
  // when the folders nest or the copy fails (nothing replaced then).
  void ApresEnregistrerSous(const QString& AAncienNom, IProgression* AProgression) override;

  // A cache's participation (nil: none); not owned, a cache withdraws before it goes.
  void DeclarerParticipantTransaction(TypeParticipantTransactionKS AParticipant, IParticipantTransactionKS* ACache) {
    FParticipants[std::size_t(AParticipant)] = ACache;
  }
  // The application information the check reads (nil: the extension dictionary's).
  void SetInformationApplication(IInformationApplication* AInformation) { FInformation = AInformation; }

 protected:
  Detenu<TNetBase> NouvelleBaseMemeClasse(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                                          TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation,
                                          TBaseXi* ABaseXi) override;

 private:
  // The caches' infos for a new transaction, in order.
  std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> InfosParticipants();

  std::array<IParticipantTransactionKS*, NombreParticipantsTransactionKS> FParticipants{};
  Ptr<IInformationApplication> FInformation;
};

// Copies the external-files folder of AAncienNom over that of ANouveauNom
// (see the header); AProgression may be nil. Raises Exception on refusal or failure.
void CopierFichiersExternesKS(const QString& AAncienNom, const QString& ANouveauNom, IProgression* AProgression);

}  // namespace ks
