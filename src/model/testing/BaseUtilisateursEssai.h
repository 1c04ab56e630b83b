// What the tests of the users base read of one: its rows by what names them
// to a user, and the references that name no row.
// Only tests and fuzz targets include this folder.
#pragma once

#include <QStringList>

#include "model/utilisateurs/BaseUtilisateurs.h"

namespace ks::essai {

// Every row by what names it to a user, sorted: users "U login:name:kind",
// groups "G name:kind", data servers "S system name", secondary servers
// "H public name>system name", assignments "A login:group:server" (a
// reference to no row: "?").
inline QStringList ContenuParClesUTI(TBaseXiUTI& ABase) {
  QStringList t;
  TXiUtilisateur& utilisateurs = *ABase.Utilisateurs();
  TXiGroupeUtilisateurs& groupes = *ABase.Groupes();
  TXiServeurDonnees& serveurs = *ABase.ServeursDonnees();
  const auto login = [&](uint32_t n) {
    return utilisateurs.ArticleExiste(n) ? utilisateurs.Lire(n).LoginUtilisateur.GetValeurEnClair() : QStringLiteral("?");
  };
  const auto groupe = [&](uint32_t n) { return groupes.ArticleExiste(n) ? groupes.Lire(n).Nom : QStringLiteral("?"); };
  const auto serveur = [&](uint32_t n) {
    return serveurs.ArticleExiste(n) ? serveurs.Lire(n).NomSysteme : QStringLiteral("?");
  };
  for (uint32_t n : utilisateurs.Numeros())
    t << QStringLiteral("U %1:%2:%3").arg(login(n), utilisateurs.Lire(n).Nom).arg(utilisateurs.Lire(n).GenreUtilisateur);
  for (uint32_t n : groupes.Numeros()) t << QStringLiteral("G %1:%2").arg(groupe(n)).arg(groupes.Lire(n).Autorisations);
  for (uint32_t n : serveurs.Numeros()) t << QStringLiteral("S ") + serveur(n);
  for (uint32_t n : ABase.ServeursSecondaires()->Numeros()) {
    const TypeServeurSecondaire& h = ABase.ServeursSecondaires()->Lire(n);
    t << QStringLiteral("H %1>%2").arg(h.NomPublie, serveur(h.NumeroServeurDonnees));
  }
  for (uint32_t n : ABase.Affectations()->Numeros()) {
    const TypeAffectationUtilisateur& a = ABase.Affectations()->Lire(n);
    t << QStringLiteral("A %1:%2:%3").arg(login(a.NumeroUtilisateur), groupe(a.NumeroGroupeUtilisateurs),
                                          serveur(a.NumeroServeurDonnees));
  }
  t.sort();
  return t;
}

// The required references of ABase that name no row ("H<ident>" for a
// secondary server, "A<ident>" for an assignment), then the numbers the
// tables keep of their built-in rows and of the current user that name no
// row ("U#", "G#", "S#" and the number). Empty when every one resolves.
inline QStringList ReferencesPerduesUTI(TBaseXiUTI& ABase) {
  QStringList perdues;
  for (uint32_t n : ABase.ServeursSecondaires()->Numeros())
    if (!ABase.ServeursDonnees()->ArticleExiste(ABase.ServeursSecondaires()->Lire(n).NumeroServeurDonnees))
      perdues << QStringLiteral("H%1").arg(ABase.ServeursSecondaires()->Lire(n).Ident);
  for (uint32_t n : ABase.Affectations()->Numeros()) {
    const TypeAffectationUtilisateur& a = ABase.Affectations()->Lire(n);
    if (!ABase.ServeursDonnees()->ArticleExiste(a.NumeroServeurDonnees) ||
        !ABase.Groupes()->ArticleExiste(a.NumeroGroupeUtilisateurs) ||
        !ABase.Utilisateurs()->ArticleExiste(a.NumeroUtilisateur))
      perdues << QStringLiteral("A%1").arg(a.Ident);
  }
  const TXiUtilisateur& u = *ABase.Utilisateurs();
  for (uint32_t n : {u.NumeroSuperviseur, u.NumeroInvite, u.NumeroUtilisateurCourant})
    if (n != 0 && !u.ArticleExiste(n)) perdues << QStringLiteral("U#%1").arg(n);
  if (const uint32_t n = ABase.Groupes()->NumeroAdministration; n != 0 && !ABase.Groupes()->ArticleExiste(n))
    perdues << QStringLiteral("G#%1").arg(n);
  if (const uint32_t n = ABase.ServeursDonnees()->NumeroMonoServeur; n != 0 && !ABase.ServeursDonnees()->ArticleExiste(n))
    perdues << QStringLiteral("S#%1").arg(n);
  return perdues;
}

}  // namespace ks::essai
