// Fuzz target of the merge of a received users base: any bytes merged into
// a users base are either merged or refused. A refusal leaves the users base
// as it was; after a merge every row is marked synchronised, every
// assignment and secondary server names rows the base holds (never 0), and
// so do the numbers of the built-in rows.
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/objects/Exception.h"
#include "core/system/Stream.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "core/testing/Fuzz.h"
#include "model/testing/BaseUtilisateursEssai.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"

namespace ks::fusionbaseutilisateurs_fuzz {

// One users base created in a folder of its own, kept for every input.
struct TCoteFusionUTI {
  TCoteFusionUTI() {
    // The replay program runs other targets that register it too.
    Ptr<IInformationApplication> information;
    if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) {
      information = Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                               TypeVersion{6, 0, 0, 1});
      TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
    }
    Gestion = Nouveau<TGestionBaseUtilisateurs>(Instanciateur.get(), Dossier.path(), QStringLiteral("M.profils"), nullptr);
    Gestion->Creer();
    Gestion->Ouvrir(false);
  }
  TBaseXiUTI& Base() { return *Gestion->GetBaseXiUTI(); }
  // Every row by ident, with its values that the merge sets.
  QStringList Contenu() {
    QStringList t;
    TBaseXiUTI& b = Base();
    for (uint32_t n : b.Utilisateurs()->Numeros()) {
      const TypeUtilisateur& u = b.Utilisateurs()->Lire(n);
      t << QStringLiteral("U%1:%2:%3:%4:%5").arg(n).arg(u.Ident).arg(u.LoginUtilisateur.EnChaineHexa()).arg(u.NumeroSolamir).arg(u.Synchronise);
    }
    for (uint32_t n : b.Groupes()->Numeros()) t << QStringLiteral("G%1:%2").arg(n).arg(b.Groupes()->Lire(n).Ident);
    for (uint32_t n : b.ServeursDonnees()->Numeros()) t << QStringLiteral("S%1:%2").arg(n).arg(b.ServeursDonnees()->Lire(n).Ident);
    for (uint32_t n : b.ServeursSecondaires()->Numeros())
      t << QStringLiteral("H%1:%2").arg(n).arg(b.ServeursSecondaires()->Lire(n).NumeroServeurDonnees);
    for (uint32_t n : b.Affectations()->Numeros()) {
      const TypeAffectationUtilisateur& a = b.Affectations()->Lire(n);
      t << QStringLiteral("A%1:%2:%3:%4").arg(n).arg(a.NumeroServeurDonnees).arg(a.NumeroGroupeUtilisateurs).arg(a.NumeroUtilisateur);
    }
    return t;
  }
  // Every row synchronised; the references of the rows the merge translates
  // name rows of the base (or nothing, where nothing is allowed).
  bool Coherent() {
    TBaseXiUTI& b = Base();
    for (uint32_t n : b.Utilisateurs()->Numeros()) {
      const TypeUtilisateur& u = b.Utilisateurs()->Lire(n);
      if (!u.Synchronise || (u.NumeroSolamir != 0 && !b.Solamir()->ArticleExiste(u.NumeroSolamir))) return false;
    }
    for (uint32_t n : b.ServeursSecondaires()->Numeros())
      if (!b.ServeursSecondaires()->Lire(n).Synchronise) return false;
    for (uint32_t n : b.Affectations()->Numeros())
      if (!b.Affectations()->Lire(n).Synchronise) return false;
    if (!essai::ReferencesPerduesUTI(b).isEmpty()) return false;
    for (uint32_t n : b.Groupes()->Numeros())
      if (!b.Groupes()->Lire(n).Synchronise) return false;
    for (uint32_t n : b.ServeursDonnees()->Numeros())
      if (!b.ServeursDonnees()->Lire(n).Synchronise) return false;
    return true;
  }
  test::TChiffreurValeursEssai Chiffreur;  // the users' logins
  QTemporaryDir Dossier;
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr);
  Ptr<TGestionBaseUtilisateurs> Gestion;
};

TCoteFusionUTI& CoteFusionUTI() {
  static TCoteFusionUTI* cote = new TCoteFusionUTI;
  return *cote;
}

}  // namespace ks::fusionbaseutilisateurs_fuzz

KS_FUZZ(FusionBaseUtilisateurs) {
  using namespace ks;
  auto& cote = fusionbaseutilisateurs_fuzz::CoteFusionUTI();
  const QStringList avant = cote.Contenu();
  TMemoryStream flux(std::vector<uint8_t>(Donnees, Donnees + Taille));
  try {
    cote.Gestion->FusionnerDepuisFlux(&flux);
  } catch (const std::exception&) {
    KS_FUZZ_VERIFIER(cote.Contenu() == avant);
    return;
  }
  KS_FUZZ_VERIFIER(cote.Coherent());
}

KS_FUZZ_GRAINES(FusionBaseUtilisateurs) {
  using namespace ks;
  auto& cote = fusionbaseutilisateurs_fuzz::CoteFusionUTI();
  TMemoryStream flux;
  cote.Gestion->EcrireDansFlux(&flux, false);
  Graines.append(QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size())));
}
