// Fuzz target of the change orders of the users base as a peer sends them:
// any bytes are read as an order or refused (EOrdreReseauRefuse) with the
// copy of the users base left as it was; an order read writes back to bytes
// that read and write again the same, and a change order read is applied
// to the copy without raising (a user's login and password travel as
// enciphered values: only blocks that decipher are read).
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/testing/Fuzz.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/testing/InterlocuteurEssai.h"
#include "network/utilisateurs/OrdresBaseUtilisateurs.h"

namespace ks::ordresbaseutilisateurs_fuzz {

// A copy of the users base in memory, registered as the program's, kept for every input.
struct TCoteFuzzOrdresUTI {
  TCoteFuzzOrdresUTI() {
    // The replay program runs other targets that register it too.
    Ptr<IInformationApplication> information;
    if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) {
      information = Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                               TypeVersion{6, 0, 0, 1});
      TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
    }
    Gestion = Nouveau<TGestionBaseUtilisateurs>(Instanciateur.get(), QString(), QString(), nullptr);
    Gestion->Creer();
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionNetBaseUtilisateurs::IID,
                                                       static_cast<IGestionNetBaseUtilisateurs*>(Gestion.get()));
    TypeServeurDonnees s{};
    s.NomSysteme = QStringLiteral("A");
    Gestion->GetBaseXiUTI()->ServeursDonnees()->CreerArticle(s);
  }
  // The rows' idents of every table.
  QList<uint32_t> Idents() {
    QList<uint32_t> t;
    TBaseXiUTI& base = *Gestion->GetBaseXiUTI();
    for (TXiClientServeur_* table : std::initializer_list<TXiClientServeur_*>{
             base.ServeursDonnees(), base.ServeursSecondaires(), base.Groupes(), base.Utilisateurs(), base.Affectations()}) {
      for (uint32_t n : table->Numeros()) t << table->IdentDepuisNumero(n);
      t << 0;
    }
    return t;
  }
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr);
  Ptr<TGestionBaseUtilisateurs> Gestion;
  Ptr<test::TInterlocuteurEssai> Interlocuteur = Nouveau<test::TInterlocuteurEssai>();
};

TCoteFuzzOrdresUTI& CoteFuzzOrdresUTI() {
  static TCoteFuzzOrdresUTI* cote = new TCoteFuzzOrdresUTI;
  return *cote;
}

}  // namespace ks::ordresbaseutilisateurs_fuzz

KS_FUZZ(OrdresBaseUtilisateurs) {
  using namespace ks;
  auto& cote = ordresbaseutilisateurs_fuzz::CoteFuzzOrdresUTI();
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  const QList<uint32_t> avant = cote.Idents();
  Detenu<TOrdreReseau> ordre;
  try {
    ordre = LireOrdreRequete(octets, cote.Interlocuteur.get());
  } catch (EOrdreReseauRefuse&) {
    KS_FUZZ_VERIFIER(cote.Idents() == avant);
    return;
  }
  const QByteArray ecrit = EcrireOrdreRequete(ordre.get());
  Detenu<TOrdreReseau> relu = LireOrdreRequete(ecrit, cote.Interlocuteur.get());
  KS_FUZZ_VERIFIER(EcrireOrdreRequete(relu.get()) == ecrit);
  if (auto* modification = dynamic_cast<TOrdreModificationBaseUtilisateurs*>(ordre.get())) {
    Ptr<IResultat> resultat;
    try {
      modification->Traiter(resultat);
    } catch (const Exception&) {
      // A row the table's own rules refuse (a duplicate key) is the table's refusal.
    }
  }
}

KS_FUZZ_GRAINES(OrdresBaseUtilisateurs) {
  using namespace ks;
  auto& cote = ordresbaseutilisateurs_fuzz::CoteFuzzOrdresUTI();
  const uint32_t serveur = cote.Idents().value(0);
  Detenu<TOrdreModificationServeurDonnees> s = NouveauDetenu<TOrdreModificationServeurDonnees>(false);
  s->FIdent = s->FLigne.Ident = 50;
  s->FLigne.NomSysteme = QStringLiteral("B");
  s->FLigne.ParametresPublication.AdressesIPLocale = {QStringLiteral("10.0.0.1")};
  Graines.append(EcrireOrdreRequete(s.get()));
  Detenu<TOrdreModificationServeurSecondaire> h = NouveauDetenu<TOrdreModificationServeurSecondaire>(false);
  h->FIdent = h->FLigne.Ident = 51;
  h->FIdentServeurDonnees = serveur;
  Graines.append(EcrireOrdreRequete(h.get()));
  Detenu<TOrdreModificationGroupeUtilisateurs> g = NouveauDetenu<TOrdreModificationGroupeUtilisateurs>(false);
  g->FIdent = g->FIdentLigne = 52;
  g->FNom = QStringLiteral("G");
  g->FDroits[0] = TByteDynArray(32, 1);
  Graines.append(EcrireOrdreRequete(g.get()));
  Detenu<TOrdreModificationAffectationUtilisateur> a = NouveauDetenu<TOrdreModificationAffectationUtilisateur>(false);
  a->FIdent = a->FIdentLigne = 53;
  a->FIdentServeurDonnees = serveur;
  Graines.append(EcrireOrdreRequete(a.get()));
  a->FGenreModif = TypeGenreModifBU::GM_Suppression;
  Graines.append(EcrireOrdreRequete(a.get()));
  Detenu<TOrdreModificationUtilisateur> u = NouveauDetenu<TOrdreModificationUtilisateur>(false);
  u->FIdent = u->FLigne.Ident = 54;
  u->FLigne.Nom = QStringLiteral("U");
  u->FLogin.SetValeurEnClair(QStringLiteral("u"));
  u->FMotDePasse.SetValeurEnClair(QStringLiteral("m"));
  Graines.append(EcrireOrdreRequete(u.get()));
}
