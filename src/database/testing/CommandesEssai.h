// A side of a persisted base for the tests, benchmarks and fuzz targets of
// the modification commands: a base of BaseEssai.h whose rooms have a
// descriptor that applies the commands addressed to it, a serialisation
// context that names it "SALLES", and a command reader of the test formats.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <memory>

#include "database/commandes/CommandesModifications.h"
#include "database/formats/LectureEcritureCommandes.h"
#include "database/resultats/ContexteSerialisation.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/NetFormatterEssai.h"
#include "database/testing/NetXiEssai.h"

namespace ks::essai {

// The rooms' descriptor that replays the table commands on its table.
class TNetXiSallesRejeu : public TNetXiSalles {
  KS_CLASSE(TNetXiSallesRejeu, TNetXiSalles)
 public:
  using TNetXiSalles::TNetXiSalles;
  void AppliquerCommande(TObject* ACommande, Ptr<IResultat>& AErreur) override {
    if (auto* commande = dynamic_cast<TCommandeModificationArticle*>(ACommande))
      commande->AppliquerSurTable(this, AErreur);
  }
};

struct CoteBaseCommandes {
  std::unique_ptr<TBaseEssai> base = NouvelleBaseXi<TBaseEssai>();
  Ptr<TInfosBaseNetXi> infos = Nouveau<TInfosBaseNetXi>();
  TGestionnaireInvocateursMultiples invocateurs;
  Ptr<TSessionNetXi> session = Nouveau<TSessionNetXi>(&invocateurs, nullptr);
  Detenu<TNetXiSallesRejeu> netxi = NouveauDetenu<TNetXiSallesRejeu>(
      infos.get(), TypeVersion{}, session.get(), QStringLiteral("SALLES"), base->Salles, base.get());
  Ptr<TContexteSerialisation> contexte = Nouveau<TContexteSerialisation>();
  Ptr<IListeNetFormatterClass> liste = ListeNetFormatterEssai();
  std::unique_ptr<TLectureEcritureCommandesModifications> lecteur;

  CoteBaseCommandes() {
    contexte->SetObjet(QStringLiteral("SALLES"), netxi.get());
    lecteur = std::make_unique<TLectureEcritureCommandesModifications>(liste.get(), contexte.get(), base.get());
  }
  ~CoteBaseCommandes() {
    // The reader goes before the descriptor its context names.
    lecteur.reset();
    contexte->SetObjet(QStringLiteral("SALLES"), nullptr);
  }
  CoteBaseCommandes(const CoteBaseCommandes&) = delete;
  CoteBaseCommandes& operator=(const CoteBaseCommandes&) = delete;

  uint32_t Ajouter(const QString& ANom, int32_t ACapacite) {
    TypeSalle s{0, ANom, ACapacite};
    return netxi->Creer(&s);
  }
  QStringList Noms() const {
    QStringList noms;
    for (uint32_t n : base->Salles->Numeros()) noms << base->Salles->Lire(n).Nom;
    return noms;
  }
  // The bytes of ACommande as the journal holds them.
  TByteDynArray Octets(TCommandeModification* ACommande) {
    TypeCommandeSerialisee serialisee;
    lecteur->SerialiserCommande(ACommande, serialisee);
    return serialisee.Flux;
  }
};

inline void AjouterOctets(TByteDynArray& ADestination, const TByteDynArray& AOctets) {
  ADestination.insert(ADestination.end(), AOctets.begin(), AOctets.end());
}

}  // namespace ks::essai
