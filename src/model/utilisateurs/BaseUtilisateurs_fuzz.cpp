// Fuzz target of the stream of server states of a users base: any bytes
// either set the states of the servers they name or are refused, and a
// refusal leaves every state and count as it was. The base holds data
// servers and a secondary server, so that the count check can pass.
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "core/testing/Fuzz.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"

namespace ks::baseutilisateurs_fuzz {

// One users base without file, two data servers and a secondary server, kept for every input.
struct TCoteFuzzEtatsUTI {
  TCoteFuzzEtatsUTI() {
    // The replay program runs other targets that register it too.
    Ptr<IInformationApplication> information;
    if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) {
      information = Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                               TypeVersion{6, 0, 0, 1});
      TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
    }
    Gestion = Nouveau<TGestionBaseUtilisateurs>(Instanciateur.get(), QString(), QString(), nullptr);
    Gestion->Creer();
    TBaseXiUTI& base = *Gestion->GetBaseXiUTI();
    TypeServeurDonnees s{};
    s.NomSysteme = QStringLiteral("A");
    const uint32_t a = base.ServeursDonnees()->CreerArticle(s);
    s = TypeServeurDonnees{};
    s.NomSysteme = QStringLiteral("B");
    s.Etat = TypeEtatServeur::ES_EnService;
    s.NbUtilisateursLogues[3] = 4;
    base.ServeursDonnees()->CreerArticle(s);
    TypeServeurSecondaire h{};
    h.NumeroServeurDonnees = a;
    base.ServeursSecondaires()->CreerArticle(h);
  }
  QStringList Etats() {
    QStringList t;
    TBaseXiUTI& base = *Gestion->GetBaseXiUTI();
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
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr);
  Ptr<TGestionBaseUtilisateurs> Gestion;
};

TCoteFuzzEtatsUTI& CoteFuzzEtatsUTI() {
  static TCoteFuzzEtatsUTI* cote = new TCoteFuzzEtatsUTI;
  return *cote;
}

}  // namespace ks::baseutilisateurs_fuzz

KS_FUZZ(BaseUtilisateurs) {
  using namespace ks;
  auto& cote = baseutilisateurs_fuzz::CoteFuzzEtatsUTI();
  const QStringList avant = cote.Etats();
  TMemoryStream flux(std::vector<uint8_t>(Donnees, Donnees + Taille));
  Detenu<TBinaryFormatterWithSize> formateur =
      NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
  try {
    cote.Gestion->GetNetBaseUTI()->LireEtatsServeurs(formateur.get());
  } catch (const std::exception&) {
    KS_FUZZ_VERIFIER(cote.Etats() == avant);
    return;
  }
  // What was read writes back to a stream that reads again to the same states.
  const QStringList lus = cote.Etats();
  TMemoryStream ecrit;
  {
    Detenu<TBinaryFormatterWithSize> f = NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &ecrit);
    cote.Gestion->GetNetBaseUTI()->EcrireEtatsServeurs(f.get());
  }
  ecrit.SetPosition(0);
  Detenu<TBinaryFormatterWithSize> relecture =
      NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &ecrit);
  cote.Gestion->GetNetBaseUTI()->LireEtatsServeurs(relecture.get());
  KS_FUZZ_VERIFIER(cote.Etats() == lus);
}

KS_FUZZ_GRAINES(BaseUtilisateurs) {
  using namespace ks;
  auto& cote = baseutilisateurs_fuzz::CoteFuzzEtatsUTI();
  TMemoryStream flux;
  {
    Detenu<TBinaryFormatterWithSize> formateur =
        NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, &flux);
    cote.Gestion->GetNetBaseUTI()->EcrireEtatsServeurs(formateur.get());
  }
  Graines.append(QByteArray(reinterpret_cast<const char*>(flux.Memory()), qsizetype(flux.Size())));
}
