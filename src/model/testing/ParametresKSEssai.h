// A planning base with its real parameter sets where they are built (the
// sets' maker of the product), stand-ins elsewhere, bound as a persisted base
// binds them: in-memory transactions, a persistence per set that records each
// change (TPersistanceParametresEssai), the "PARAMBASE" item holding the
// companions "TPS" and "CFG", a command reader, and a listener of the
// parameter events. Every real set is bound under its block name ("PRMARCHV",
// "Notation"...) to a persistence of its own (persistances), which may name
// a base file. Only tests, benchmarks and fuzz targets include it.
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

// The block name under which a set is stored in the base file.
inline QString NomBlocParametresKS(TypeParametresKS AParametres) {
  static const char* const noms[] = {"PRMARCHV",  "CFG",        "PRMEXPICAL", "PRMEXPVELMARA", "PRMEXPSQL",
                                     "PRMEXPTXT", "PRMIMPSQL",  "PRMIMPTXT",  "INDISPO",       "ModifTraduction",
                                     "Notation",  "PROPRIETES", "PRMSAUV",    "PRMSAUVMONO",   "STPR",
                                     "TPS",       "LIBH",       "DP",         "LIBS",          "SIT"};
  static_assert(std::size(noms) == NombreParametresKS);
  return QString::fromLatin1(noms[std::size_t(AParametres)]);
}

// A set's persistence that records each change and names the base's file.
class TPersistanceParametresKSEssai : public essai::TPersistanceParametresEssai {
  KS_CLASSE(TPersistanceParametresKSEssai, essai::TPersistanceParametresEssai)
 public:
  QString Fichier;
  QString NomFichierBase() override { return Fichier; }
};

// The product's maker, with stand-ins for the sets not built yet (for every
// set but the time parameters and the configuration with Doublures).
class TFabriqueParametresKSEssai : public TFabriqueParametresKS {
  KS_CLASSE(TFabriqueParametresKSEssai, TFabriqueParametresKS)
 public:
  using TFabriqueParametresKS::TFabriqueParametresKS;
  TJournalParametresKS Journal;
  bool Doublures = false;

  Detenu<TParametresBase> CreerParametres(TypeParametresKS AParametres, TBaseXiKS& ABase) override {
    if (Doublures && AParametres != TypeParametresKS::pkTemps && AParametres != TypeParametresKS::pkConfiguration)
      return CreerParametresAVenir(AParametres, ABase);
    return TFabriqueParametresKS::CreerParametres(AParametres, ABase);
  }

 protected:
  Detenu<TParametresBase> CreerParametresAVenir(TypeParametresKS AParametres, TBaseXiKS&) override {
    return Detenu<TParametresBase>(NouveauDetenu<TParametresKSTest>(AParametres, &Journal).release());
  }
};

// The slots whose set is the product's own (the others are stand-ins):
// every slot has its set now.
inline bool ParametresKSConstruits(TypeParametresKS) { return true; }

struct CoteParametresKS {
  THorlogeTest horloge;
  Ptr<TGestionUtilisateurConnecteTest> gestion = Nouveau<TGestionUtilisateurConnecteTest>();
  Ptr<TFabriqueParametresKSEssai> fabrique;
  std::unique_ptr<TBaseXiKS> base;
  Detenu<TNetDonneeParametresBase> item = NouveauDetenu<TNetDonneeParametresBase>(nullptr);
  Detenu<essai::TGestionnaireTransactionsEssai> transactions;
  Ptr<TPersistanceParametresKSEssai> persistanceTemps = Nouveau<TPersistanceParametresKSEssai>();
  Ptr<TPersistanceParametresKSEssai> persistanceConfiguration = Nouveau<TPersistanceParametresKSEssai>();
  // Every real set's, by slot (the two above among them).
  std::map<TypeParametresKS, Ptr<TPersistanceParametresKSEssai>> persistances;
  Ptr<TContexteSerialisation> contexte = Nouveau<TContexteSerialisation>();
  Ptr<IListeNetFormatterClass> liste = essai::ListeNetFormatterEssai();
  std::unique_ptr<TLectureEcritureCommandesModifications> lecteur;
  essai::TEcouteurEssai evenements;  // below "PARAMBASE"

  // The clock stands at AMaintenant (a Thursday) while the object lives;
  // ADoublures: stand-ins for every set but the time and configuration sets.
  explicit CoteParametresKS(TypePaysDistribution APays = TypePaysDistribution::FRANCE,
                            QDateTime AMaintenant = QDateTime(QDate(2024, 3, 14), QTime(8, 30)),
                            bool ADoublures = false)
      : horloge(AMaintenant), fabrique(Nouveau<TFabriqueParametresKSEssai>(APays)) {
    DefinirHorloge(&horloge);
    DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));
    fabrique->Doublures = ADoublures;
    base = NouvelleBaseXiKS(0, gestion.get(), fabrique.get());
    persistances[TypeParametresKS::pkTemps] = persistanceTemps;
    persistances[TypeParametresKS::pkConfiguration] = persistanceConfiguration;
    for (std::size_t i = 0; i < NombreParametresKS; ++i) {
      const auto slot = TypeParametresKS(i);
      TParametresBase* set = base->Parametres(slot);
      if (!dynamic_cast<TParametresBaseKS*>(set)) continue;  // a stand-in
      // The companions bind the sets to themselves; the test's bindings replace theirs.
      item->AjouterNetParametres(NouveauDetenu<TNetParametresBase>(nullptr, set, NomBlocParametresKS(slot)));
      Ptr<TPersistanceParametresKSEssai>& persistance = persistances[slot];
      if (!persistance) persistance = Nouveau<TPersistanceParametresKSEssai>();
      set->SetPersistance(persistance.get());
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
  // The real set of a slot (nil for a stand-in).
  template <class T>
  T* Jeu(TypeParametresKS AParametres) const {
    return dynamic_cast<T*>(base->Parametres(AParametres));
  }
  // The changes the set of a slot recorded.
  std::vector<essai::TPersistanceParametresEssai::TModification>& Modifications(TypeParametresKS AParametres) {
    return persistances.at(AParametres)->Modifications;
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
