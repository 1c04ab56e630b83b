// Fuzz target of what the planning reads from outside through the people
// queries: the administered references a stored file gives (a kind byte, an
// ident, damaged ones included) and the login texts a web page sends. The
// input is cut into 5-byte records (kind, then the ident, little-endian);
// the whole input is also searched as a login. Checks: no translation
// raises; an error comes with no article, a success names a copy of that
// kind whose ident is the one given, and translating it back gives that
// ident again; a login search answers 0 or the one staff member with a login.
#include "core/serialisation/Resultat.h"
#include "core/testing/Fuzz.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/testing/BaseRequetesTest.h"

KS_FUZZ(RequetesPersonnes) {
  using namespace ks;
  test::TBaseRequetesTest b;
  for (const char* nom : {"A", "B", "C"}) {
    b.CreerDepuisDefauts(b->XiCopieUtilisateur(), [&](TypeCopieUtilisateur& c) { c.Nom = nom; });
    b.CreerDepuisDefauts(b->XiCopieGroupeUtilisateur(), [&](TypeCopieGroupeUtilisateur& g) { g.Nom = nom; });
  }
  const uint32_t personnel = b.CreerDepuisDefauts(b->XiPersonnel(), [](TypePersonnel& p) { p.Nom = "P"; });
  b.CreerDepuisDefauts(b->XiAuthentifiant(), [&](TypeAuthentifiant& a) {
    a.NumeroIndividu = personnel;
    a.GenreConnexion = TypeGenreConnexion::GConnex_Personnel;
    a.Login.SetValeurEnClair(QStringLiteral("login"));
  });
  const TRequetesAdministreUtilisateur& r = *b.R().AdministreUtilisateur;
  for (size_t k = 0; k + 5 <= Taille; k += 5) {
    const TypeAdministre stocke{TypeGenreAdministre(Donnees[k]),
                                uint32_t(Donnees[k + 1]) | uint32_t(Donnees[k + 2]) << 8 |
                                    uint32_t(Donnees[k + 3]) << 16 | uint32_t(Donnees[k + 4]) << 24};
    TypeAdministre article{TypeGenreAdministre::User, 77};
    const Ptr<IResultat> erreur = r.ArticleDepuisAdministre(stocke, article);
    KS_FUZZ_VERIFIER(article.Genre == stocke.Genre);
    if (erreur) {
      KS_FUZZ_VERIFIER(article.NumeroAdministre == 0);
      KS_FUZZ_VERIFIER(Donnees[k] > 1);
      continue;
    }
    if (article.NumeroAdministre == 0) continue;
    TypeAdministre retour;
    KS_FUZZ_VERIFIER(!r.AdministreDepuisArticle(article, retour));
    KS_FUZZ_VERIFIER(retour == stocke);
  }
  const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(Donnees), qsizetype(Taille));
  const uint32_t trouve = b.R().Personnel->ChercherPersonnelParLogin(texte);
  KS_FUZZ_VERIFIER(trouve == 0 || trouve == personnel);
}

KS_FUZZ_GRAINES(RequetesPersonnes) {
  Graines.append(QByteArray("\x01\x02\x00\x00\x00\x00\x01\x00\x00\x00", 10));
  Graines.append(QByteArray("\x02\x01\x00\x00\x00\x01\xFF\xFF\xFF\xFF", 10));
  Graines.append(QByteArray("  LOGIN "));
}
