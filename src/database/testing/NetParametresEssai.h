// A side of a persisted base with persisted parameter sets, for the tests
// and fuzz targets of the parameter-modification command:
//  - TNetBaseParametresEssai: the test base (NetBaseEssai.h) that answers the
//    in-memory transactions of its manager as its own IBaseTrans, and turns
//    the changes of its sets into "MP" commands kept in Commandes, the way
//    the transactional base records them (first switch on; second switch on
//    or forced);
//  - CoteBaseParametres: an in-memory test base, its persisted base, the
//    "PARAMBASE" item holding the set's companion named "PROPRIETES", a
//    serialisation context that names the item, and a command reader of the
//    test formats.
// Only tests and fuzz targets include this folder.
#pragma once

#include <memory>
#include <vector>

#include "database/formats/LectureEcritureCommandes.h"
#include "database/resultats/ContexteSerialisation.h"
#include "database/netbase/NetParametresBase.h"
#include "database/testing/BaseEssai.h"
#include "database/testing/NetBaseEssai.h"
#include "database/testing/NetFormatterEssai.h"

namespace ks::essai {

class TNetBaseParametresEssai : public TNetBaseEssai,
                                public virtual IBaseTrans,
                                public virtual IGestionNetModifParametreBase {
  KS_CLASSE(TNetBaseParametresEssai, TNetBaseEssai)
  KS_INTERFACES(IBaseTrans, IGestionNetModifParametreBase)
 public:
  using TNetBaseEssai::TNetBaseEssai;

  // The in-memory manager that the base answers for (not owned; set before the sets are bound).
  IBaseTrans* Transactions = nullptr;
  // The commands recorded, in order.
  std::vector<Ptr<TCommandeModificationParametreBase>> Commandes;

  void CreerTransaction(bool ASimulation, Ptr<ITransactionBase>& ATransaction) override {
    Transactions->CreerTransaction(ASimulation, ATransaction);
  }
  void GetTransactionCourante(Ptr<ITransactionBase>& ATransaction) override {
    Transactions->GetTransactionCourante(ATransaction);
  }
  void SetTransactionCourante(ITransactionBase* ATransaction) override {
    Transactions->SetTransactionCourante(ATransaction);
  }
  bool EnSimulation() override { return Transactions->EnSimulation(); }
  TGestionnaireInvocateursMultiples* GetGestionnaireInvocateurs() override {
    return Transactions->GetGestionnaireInvocateurs();
  }

  void EnregistrerModificationParametres(const QString& ANom, uint32_t ANumeroModification,
                                         std::span<const Ptr<ICustomParametre>> AParametres, bool AForcer) override {
    if (!GetServeurActif()) return;
    auto* item =
        dynamic_cast<TNetDonneeParametresBase*>(GetNetDonneeParNom(TNetDonneeParametresBase::NomDonneeParametres()));
    if (!item || !(GetEnregistrementCommandes() || AForcer)) return;
    Commandes.push_back(Nouveau<TCommandeModificationParametreBase>(item, AParametres, ANumeroModification, ANom));
  }
};

struct CoteBaseParametres {
  std::unique_ptr<TBaseEssai> baseXi = NouvelleBaseXi<TBaseEssai>();
  Detenu<TGestionnaireTransactionsEssai> transactions = NouveauDetenu<TGestionnaireTransactionsEssai>(baseXi.get());
  TGestionnaireInvocateursMultiples application;
  Ptr<TInstanciateurEssai> instanciateur = Nouveau<TInstanciateurEssai>();
  Detenu<TNetBaseParametresEssai> base;
  TNetDonneeParametresBase* item = nullptr;
  TNetParametresBase* netParametres = nullptr;
  Ptr<TContexteSerialisation> contexte = Nouveau<TContexteSerialisation>();
  Ptr<IListeNetFormatterClass> liste = ListeNetFormatterEssai();
  std::unique_ptr<TLectureEcritureCommandesModifications> lecteur;

  // AFlags: the base's creation states (1u << EtatNetBaseCopieDeTravail for a working copy).
  explicit CoteBaseParametres(uint32_t AFlags = 0) {
    base = NouveauDetenu<TNetBaseParametresEssai>(0, &application, instanciateur.get(), AFlags, baseXi.get());
    base->Transactions = transactions.get();
    Detenu<TNetDonneeParametresBase> donnee = NouveauDetenu<TNetDonneeParametresBase>(base.get());
    Detenu<TNetParametresBase> companion =
        NouveauDetenu<TNetParametresBase>(base.get(), baseXi->Parametres, QStringLiteral("PROPRIETES"));
    netParametres = companion.get();
    donnee->AjouterNetParametres(std::move(companion));
    item = static_cast<TNetDonneeParametresBase*>(base->AjouterNetDonnee(std::move(donnee)));
    contexte->SetObjet(TNetDonneeParametresBase::NomDonneeParametres(), item);
    lecteur = std::make_unique<TLectureEcritureCommandesModifications>(liste.get(), contexte.get(), baseXi.get());
    base->SetServeurActif(true);
    base->SetEnregistrementCommandes(true);
  }
  ~CoteBaseParametres() {
    // The reader goes before the item its context names, the persisted base before the in-memory one.
    lecteur.reset();
    contexte->SetObjet(TNetDonneeParametresBase::NomDonneeParametres(), nullptr);
    base.reset();
  }
  CoteBaseParametres(const CoteBaseParametres&) = delete;
  CoteBaseParametres& operator=(const CoteBaseParametres&) = delete;

  TParametresEssai& Parametres() { return *baseXi->Parametres; }
  // The bytes of ACommande as the journal holds them.
  TByteDynArray Octets(TCommandeModification* ACommande) {
    TypeCommandeSerialisee serialisee;
    lecteur->SerialiserCommande(ACommande, serialisee);
    return serialisee.Flux;
  }
};

}  // namespace ks::essai
