// A planning base with its real parameter sets where they are built (the
// sets' maker of the product), stand-ins elsewhere, bound as a persisted base
// binds them: in-memory transactions, a persistence per set that records each
// change (TPersistanceParametresEssai), the "PARAMBASE" item holding the
// companions "TPS" and "CFG", a command reader, and a listener of the
// parameter events. Only tests, benchmarks and fuzz targets include it.
#pragma once

#include <map>
#include <memory>
#include <utility>

#include "core/testing/SystemeTest.h"
#include "core/text/ReglagesRegionaux.h"
#include "database/commandes/CommandesModifications.h"
#include "database/formats/LectureEcritureCommandes.h"
#include "database/netbase/NetParametresBase.h"
#include "database/resultats/ContexteSerialisation.h"
#include "database/testing/BaseEssai.h"
#include "database/testing/NetFormatterEssai.h"
#include "model/base/BaseXiKS.h"
#include "model/base/FabriqueParametresKS.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/parametres/ParametresKS_IndispoParDefaut.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/ParametresKS_LibelleSequence.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/testing/BaseKSTest.h"

namespace ks::test {

// The product's maker, with stand-ins for the sets not built yet.
class TFabriqueParametresKSEssai : public TFabriqueParametresKS {
  KS_CLASSE(TFabriqueParametresKSEssai, TFabriqueParametresKS)
 public:
  using TFabriqueParametresKS::TFabriqueParametresKS;
  TJournalParametresKS Journal;

 protected:
  Detenu<TParametresBase> CreerParametresAVenir(TypeParametresKS AParametres, TBaseXiKS&) override {
    return Detenu<TParametresBase>(NouveauDetenu<TParametresKSTest>(AParametres, &Journal).release());
  }
};

// The slots whose set is the product's own (the others are stand-ins).
inline bool ParametresKSConstruits(TypeParametresKS AParametres) {
  using enum TypeParametresKS;
  switch (AParametres) {
    case pkTemps:
    case pkConfiguration:
    case pkIndispoParDefaut:
    case pkLibelleHeure:
    case pkDemiPension:
    case pkLibelleSequence:
    case pkSite: return true;
    default: return false;
  }
}

// The grid's sets and their block names.
inline const std::vector<std::pair<TypeParametresKS, QString>>& BlocsGrilleKS() {
  using enum TypeParametresKS;
  static const std::vector<std::pair<TypeParametresKS, QString>> blocs{
      {pkIndispoParDefaut, QStringLiteral("INDISPO")}, {pkLibelleHeure, QStringLiteral("LIBH")},
      {pkDemiPension, QStringLiteral("DP")},           {pkLibelleSequence, QStringLiteral("LIBS")},
      {pkSite, QStringLiteral("SIT")}};
  return blocs;
}

struct CoteParametresKS {
  THorlogeTest horloge;
  Ptr<TGestionUtilisateurConnecteTest> gestion = Nouveau<TGestionUtilisateurConnecteTest>();
  Ptr<TFabriqueParametresKSEssai> fabrique;
  std::unique_ptr<TBaseXiKS> base;
  Detenu<TNetDonneeParametresBase> item = NouveauDetenu<TNetDonneeParametresBase>(nullptr);
  Detenu<essai::TGestionnaireTransactionsEssai> transactions;
  Ptr<essai::TPersistanceParametresEssai> persistanceTemps = Nouveau<essai::TPersistanceParametresEssai>();
  Ptr<essai::TPersistanceParametresEssai> persistanceConfiguration = Nouveau<essai::TPersistanceParametresEssai>();
  // The grid's sets, bound like the time parameters (BlocsGrilleKS).
  std::map<TypeParametresKS, Ptr<essai::TPersistanceParametresEssai>> persistancesGrille;
  Ptr<TContexteSerialisation> contexte = Nouveau<TContexteSerialisation>();
  Ptr<IListeNetFormatterClass> liste = essai::ListeNetFormatterEssai();
  std::unique_ptr<TLectureEcritureCommandesModifications> lecteur;
  essai::TEcouteurEssai evenements;  // below "PARAMBASE"

  // The clock stands at AMaintenant (a Thursday) while the object lives.
  explicit CoteParametresKS(TypePaysDistribution APays = TypePaysDistribution::FRANCE,
                            QDateTime AMaintenant = QDateTime(QDate(2024, 3, 14), QTime(8, 30)))
      : horloge(AMaintenant), fabrique(Nouveau<TFabriqueParametresKSEssai>(APays)) {
    DefinirHorloge(&horloge);
    DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));
    base = NouvelleBaseXiKS(0, gestion.get(), fabrique.get());
    // The companions bind the sets to themselves; the test's bindings replace theirs.
    item->AjouterNetParametres(NouveauDetenu<TNetParametresBase>(nullptr, Temps(), QStringLiteral("TPS")));
    item->AjouterNetParametres(NouveauDetenu<TNetParametresBase>(nullptr, Configuration(), QStringLiteral("CFG")));
    Temps()->SetPersistance(persistanceTemps.get());
    Configuration()->SetPersistance(persistanceConfiguration.get());
    for (const auto& [slot, bloc] : BlocsGrilleKS()) {
      TParametresBase* parametres = base->Parametres(slot);
      item->AjouterNetParametres(NouveauDetenu<TNetParametresBase>(nullptr, parametres, bloc));
      persistancesGrille[slot] = Nouveau<essai::TPersistanceParametresEssai>();
      parametres->SetPersistance(persistancesGrille[slot].get());
    }
    transactions = NouveauDetenu<essai::TGestionnaireTransactionsEssai>(base.get());
    contexte->SetObjet(TNetDonneeParametresBase::NomDonneeParametres(), item.get());
    lecteur = std::make_unique<TLectureEcritureCommandesModifications>(liste.get(), contexte.get(), base.get());
    base->Publisher()->Abonner(evenements.Callback(), {cFamilleEvenementsParametresBase});
  }
  ~CoteParametresKS() {
    lecteur.reset();
    contexte->SetObjet(TNetDonneeParametresBase::NomDonneeParametres(), nullptr);
    base->Publisher()->Desabonner(evenements.Callback(), {cFamilleEvenementsParametresBase});
    transactions.reset();
    item.reset();
    base.reset();
    DefinirHorloge(nullptr);
  }
  CoteParametresKS(const CoteParametresKS&) = delete;
  CoteParametresKS& operator=(const CoteParametresKS&) = delete;

  TParametresTemps* Temps() const {
    return static_cast<TParametresTemps*>(base->Parametres(TypeParametresKS::pkTemps));
  }
  TParametresConfiguration* Configuration() const {
    return static_cast<TParametresConfiguration*>(base->Parametres(TypeParametresKS::pkConfiguration));
  }

  TParametresLibelleHeure* LibelleHeure() const {
    return static_cast<TParametresLibelleHeure*>(base->Parametres(TypeParametresKS::pkLibelleHeure));
  }
  TParametresDemiPension* DemiPension() const {
    return static_cast<TParametresDemiPension*>(base->Parametres(TypeParametresKS::pkDemiPension));
  }
  TParametresIndispoParDefaut* IndispoParDefaut() const {
    return static_cast<TParametresIndispoParDefaut*>(base->Parametres(TypeParametresKS::pkIndispoParDefaut));
  }
  TParametresLibelleSequence* LibelleSequence() const {
    return static_cast<TParametresLibelleSequence*>(base->Parametres(TypeParametresKS::pkLibelleSequence));
  }
  TParametresSite* Site() const { return static_cast<TParametresSite*>(base->Parametres(TypeParametresKS::pkSite)); }
  // The changes recorded by a grid set.
  std::vector<essai::TPersistanceParametresEssai::TModification>& Modifications(TypeParametresKS AParametres) {
    return persistancesGrille.at(AParametres)->Modifications;
  }

  // The "MP" command of a recorded change of the set named ANom.
  Ptr<TCommandeModificationParametreBase> Commande(const essai::TPersistanceParametresEssai::TModification& AModif,
                                                   const QString& ANom) {
    return Nouveau<TCommandeModificationParametreBase>(item.get(), AModif.Parametres, AModif.Numero, ANom);
  }
  // The bytes of ACommande as the journal holds them (short name first).
  TByteDynArray Octets(TCommandeModification* ACommande) {
    TypeCommandeSerialisee serialisee;
    lecteur->SerialiserCommande(ACommande, serialisee);
    return serialisee.Flux;
  }
};

}  // namespace ks::test
