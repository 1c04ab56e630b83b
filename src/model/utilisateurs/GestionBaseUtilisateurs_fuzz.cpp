// Fuzz target of the users base's transfer stream: any bytes read into a
// users base either replace its content (every reference then naming a row
// it holds) or are refused, and a refusal leaves the users base as it was,
// its server states included. What was read then has its rights read: every
// user on every data server and every profile; a profile never grants a right
// its kind's mask keeps out, nor one no right stands for.
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/objects/Exception.h"
#include "core/system/Stream.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "core/testing/Fuzz.h"
#include "model/testing/BaseUtilisateursEssai.h"
#include "model/utilisateurs/AccesBaseUtilisateurs.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsUtilisateur.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"

namespace ks::gestionbaseutilisateurs_fuzz {

// One users base created in a folder of its own, kept for every input.
struct TCoteFuzzUTI {
  TCoteFuzzUTI() {
    // The replay program runs other targets that register it too.
    Ptr<IInformationApplication> information;
    if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) {
      information = Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                               TypeVersion{6, 0, 0, 1});
      TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
    }
    Gestion = Nouveau<TGestionBaseUtilisateurs>(Instanciateur.get(), Dossier.path(), QStringLiteral("F.profils"), nullptr);
    Gestion->Creer();
    Gestion->Ouvrir(false);
  }
  // The logins (their text forms), then every server's state (and counts).
  QStringList Logins() {
    QStringList t;
    TBaseXiUTI& base = *Gestion->GetBaseXiUTI();
    for (uint32_t n : base.Utilisateurs()->Numeros()) t << base.Utilisateurs()->Lire(n).LoginUtilisateur.EnChaineHexa();
    for (uint32_t n : base.ServeursDonnees()->Numeros()) {
      const TypeServeurDonnees& s = base.ServeursDonnees()->Lire(n);
      QString ligne = QStringLiteral("%1:%2").arg(s.Ident).arg(int(s.Etat));
      for (int32_t v : s.NbUtilisateursLogues) ligne += u',' + QString::number(v);
      t << ligne;
    }
    for (uint32_t n : base.ServeursSecondaires()->Numeros())
      t << QStringLiteral("%1:%2").arg(base.ServeursSecondaires()->Lire(n).Ident).arg(int(base.ServeursSecondaires()->Lire(n).Etat));
    return t;
  }
  test::TChiffreurValeursEssai Chiffreur;  // the users' logins
  QTemporaryDir Dossier;
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr);
  Ptr<TGestionBaseUtilisateurs> Gestion;
};

// Whether ADroits holds only known rights that AGenre's mask lets through.
bool DansLeMasque(uint8_t AGenre, const TypeEnsembleDroits& ADroits) {
  return (ADroits - (MasqueDroitsDuGenre(AGenre) & DroitsConnus())).EstVide();
}

// The rights of everything the users base holds, read as the services and
// the profiles screen read them.
bool DroitsLisiblesPartout(TGestionBaseUtilisateurs& AGestion) {
  TBaseXiUTI& base = *AGestion.GetBaseXiUTI();
  TXiGroupeUtilisateurs& groupes = *base.Groupes();
  for (uint32_t g : groupes.Numeros()) {
    const uint8_t genre = groupes.Lire(g).Autorisations;
    const TypeEnsembleDroits lus = DroitsProfilVersEnsemble(DroitsDuProfil(base, g, false)) & DroitsConnus();
    if (!DansLeMasque(genre, lus)) return false;
  }
  TXiServeurDonnees& serveurs = *base.ServeursDonnees();
  for (uint32_t s : serveurs.Numeros()) {
    Ptr<TAccesBaseUtilisateurs> acces = Nouveau<TAccesBaseUtilisateurs>(&AGestion, serveurs.IdentDepuisNumero(s));
    for (uint32_t u : base.Utilisateurs()->Numeros()) {
      const TypeDroitsUtilisateur droits = DroitsDeLUtilisateur(acces.get(), u);
      if (!(droits.Accordes - DroitsConnus()).EstVide()) return false;
      if (droits.Genre != GA_Admin && !DansLeMasque(droits.Genre, droits.Accordes)) return false;
    }
  }
  return true;
}

TCoteFuzzUTI& CoteFuzzUTI() {
  static TCoteFuzzUTI* cote = new TCoteFuzzUTI;
  return *cote;
}

}  // namespace ks::gestionbaseutilisateurs_fuzz

KS_FUZZ(GestionBaseUtilisateurs) {
  using namespace ks;
  auto& cote = gestionbaseutilisateurs_fuzz::CoteFuzzUTI();
  const QStringList avant = cote.Logins();
  TMemoryStream flux(std::vector<uint8_t>(Donnees, Donnees + Taille));
  try {
    cote.Gestion->LireDepuisFlux(&flux, false);
    KS_FUZZ_VERIFIER(essai::ReferencesPerduesUTI(*cote.Gestion->GetBaseXiUTI()).isEmpty());
  } catch (const std::exception&) {
    KS_FUZZ_VERIFIER(cote.Logins() == avant);
  }
  KS_FUZZ_VERIFIER(gestionbaseutilisateurs_fuzz::DroitsLisiblesPartout(*cote.Gestion));
}

KS_FUZZ_GRAINES(GestionBaseUtilisateurs) {
  using namespace ks;
  auto& cote = gestionbaseutilisateurs_fuzz::CoteFuzzUTI();
  for (bool sans : {false, true}) {
    TMemoryStream flux;
    cote.Gestion->EcrireDansFlux(&flux, sans);
    Graines.append(QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size())));
  }
}
