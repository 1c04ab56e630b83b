// The planning base of the start-up benchmark: 300 classes, 600 teachers and
// 200 rooms (resources), 5,000 students each a member of one class, 20,000
// courses (a subject, three weightings, a typology, an owner, a creator, a
// last modifier, a site) and three links each (its class, a teacher, a room:
// 60,000 course-resource links), with the reference rows of a new base.
// Used by bench_demarrage_base (its opening), bench_archive (its archive),
// and with the references a whole write needs by bench_sauvegarde (its
// backup) and bench_base_affichee (its save).
#pragma once

#include <QString>
#include <cstdint>

#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/testing/StockageEssai.h"

namespace ks::base_demarrage {

constexpr int NombreClasses = 300, NombreProfesseurs = 600, NombreSalles = 200;
constexpr int NombreRessources = NombreClasses + NombreProfesseurs + NombreSalles;
constexpr int NombreEleves = 5'000, NombreCours = 20'000, LiensParCours = 3;
constexpr uint32_t PremiereRessource = 100;  // classes, then teachers, then rooms

// The reference rows (outside the timing on SQLite's side; in the file on
// ours): subject 3, weighting 4, typology 6, user copy 9, site 11.
inline void AjouterReferences(TBaseXiKS& b) {
  essai::AjouterBrutEssai(b.XiMatiere(), 3, [](auto&) {});
  b.XiPonderation()->SetNumeroPonderationParDefaut(
      essai::AjouterBrutEssai(b.XiPonderation(), 4, [](TypePonderation& r) { r.Numerateur = r.Denominateur = 60; }));
  b.XiTypologieCours()->SetNumeroTypologieParDefaut(
      essai::AjouterBrutEssai(b.XiTypologieCours(), 6, [](TypeTypologieCours& r) { r.Nom = QStringLiteral("Aucun"); }));
  essai::AjouterBrutEssai(b.XiCopieUtilisateur(), 9, [](auto&) {});
  essai::AjouterBrutEssai(b.XiSite(), 11, [](auto&) {});
}

inline TypeGenreRessource GenreRessourceBanc(int i) {
  return i < NombreClasses                       ? TypeGenreRessource::Classe
         : i < NombreClasses + NombreProfesseurs ? TypeGenreRessource::Professeur
                                                 : TypeGenreRessource::Salle;
}

// The rows of the base, made in the in-memory tables (numbers from the tables).
inline void RemplirBase(TBaseXiKS& b) {
  AjouterReferences(b);
  const auto numero = [](TXiClientServeur_* ATable, uint32_t AIdent) { return ATable->NumeroDepuisIdent(AIdent); };
  for (int i = 0; i < NombreRessources; ++i)
    essai::AjouterBrutEssai(b.XiRessource(), PremiereRessource + uint32_t(i), [&](TypeRessource& r) {
      r.Genre = GenreRessourceBanc(i);
      r.Nom = QStringLiteral("Ressource %1").arg(i);
      r.Identifiant = QStringLiteral("R%1").arg(i);
      if (r.Genre == TypeGenreRessource::Professeur) {
        r.Prenom = QStringLiteral("Prénom %1").arg(i);
        r.Email = QStringLiteral("p%1@lycee.fr").arg(i);
      }
    });
  for (int i = 0; i < NombreEleves; ++i)
    essai::AjouterBrutEssai(b.XiEleve(), uint32_t(i + 1), [&](TypeEleve& r) {
      r.Nom = QStringLiteral("Élève %1").arg(i);
      r.Prenom = QStringLiteral("Prénom %1").arg(i % 97);
      r.Identifiant = QStringLiteral("E%1").arg(i);
      r.NumeroNational = QStringLiteral("%1").arg(100000000 + i);
      r.Email = QStringLiteral("e%1@lycee.fr").arg(i);
    });
  for (int i = 0; i < NombreEleves; ++i)
    essai::AjouterBrutEssai(b.XiRelationRessourceEleve(), uint32_t(i + 1), [&](TypeRelationRessourceEleve& r) {
      r.GenreRessource = TypeGenreRessource::Classe;
      r.NumeroRessource = numero(b.XiRessource(), PremiereRessource + uint32_t(i % NombreClasses));
      r.NumeroEleve = numero(b.XiEleve(), uint32_t(i + 1));
      r.DateEntree = 45170;
    });
  const uint32_t matiere = numero(b.XiMatiere(), 3), ponderation = numero(b.XiPonderation(), 4),
                 typologie = numero(b.XiTypologieCours(), 6), copie = numero(b.XiCopieUtilisateur(), 9),
                 site = numero(b.XiSite(), 11);
  for (int i = 0; i < NombreCours; ++i)
    essai::AjouterBrutEssai(b.XiCours(), uint32_t(i + 1), [&](TypeCours& r) {
      r.ParenteCours = TypeParenteCours::CoursSimple;
      r.Etat = i % 3 == 0 ? TypeEtatCours::APoser : TypeEtatCours::Pose;
      r.DomaineCours = r.DomainePotentiel = TypeDomaine::DepuisValeur(0x1FFFE);
      r.CoursMobile = i % 7 == 0;
      r.Place = r.Etat == TypeEtatCours::APoser ? 200 : (i * 7) % 200;
      r.Duree = 2 + i % 3;
      r.NombreSemaines = 16;
      r.NumeroMatiere = matiere;
      r.NumeroPonderationAvantApport = r.NumeroPonderationApresApport = r.NumeroPonderationT2 = ponderation;
      r.NumeroTypologie = typologie;
      r.Couleur = 0x00FF00;
      r.Proprietaire = copie;
      r.EffectifCours = uint32_t(i % 40);
      r.Createur = {TypeGenreModifiant::dmUtilisateur, copie};
      r.DernierModifiant = {TypeGenreModifiant::dmRessource, numero(b.XiRessource(), PremiereRessource)};
      r.DateModif = 45000.5;
      r.NumeroSite = site;
      if (i % 10 == 0) r.Memo = QStringLiteral("Mémo du cours %1").arg(i);
    });
  for (int l = 0; l < NombreCours * LiensParCours; ++l)
    essai::AjouterBrutEssai(b.XiRelationCours(), uint32_t(l + 1), [&](TypeRelationCours& r) {
      const int i = l / LiensParCours, k = l % LiensParCours;
      const int ressource = k == 0   ? i % NombreClasses
                            : k == 1 ? NombreClasses + i % NombreProfesseurs
                                     : NombreClasses + NombreProfesseurs + i % NombreSalles;
      r.NumeroRessource = numero(b.XiRessource(), PremiereRessource + uint32_t(ressource));
      r.NumeroCours = numero(b.XiCours(), uint32_t(i + 1));
      r.DomaineRelation = TypeDomaine::DepuisValeur(0x1FFFE);
      r.NumeroOrdre = 1;
    });
}

// The base of RemplirBase whose students name the four references a
// student's row must name (a title, an insurance, a mutual, a reason of
// contribution) and whose teachers the two a teacher's must (a title, a
// place of birth): a base that is written whole (a save, a copy, a backup)
// refuses rows that name no such row.
inline void RemplirBaseAvecReferences(TBaseXiKS& ABase) {
  RemplirBase(ABase);
  const uint32_t civilite = essai::AjouterBrutEssai(ABase.XiCivilite(), 1001);
  const uint32_t assurance = essai::AjouterBrutEssai(ABase.XiAssurance(), 1002);
  const uint32_t mutuelle = essai::AjouterBrutEssai(ABase.XiMutuelle(), 1003);
  const uint32_t motif = essai::AjouterBrutEssai(ABase.XiMotifCotisation(), 1004);
  const uint32_t lieu = essai::AjouterBrutEssai(ABase.XiLieu(), 1005);
  TXiRessource& ressources = *ABase.XiRessource();
  for (int i = 0; i < NombreRessources; ++i) {
    if (GenreRessourceBanc(i) != TypeGenreRessource::Professeur) continue;
    const uint32_t numero = ressources.NumeroDepuisIdent(PremiereRessource + uint32_t(i));
    TypeRessource professeur = ressources.Lire(numero);
    professeur.NumeroCivilite = civilite;
    professeur.InfoNaissance.NumeroLieu = lieu;
    ressources.MettreAJour(numero, professeur);
  }
  TXiEleve& eleves = *ABase.XiEleve();
  for (int i = 0; i < NombreEleves; ++i) {
    const uint32_t numero = eleves.NumeroDepuisIdent(uint32_t(i + 1));
    TypeEleve eleve = eleves.Lire(numero);
    eleve.NumeroCivilite = civilite;
    eleve.NumeroAssurance = assurance;
    eleve.NumeroMutuelle = mutuelle;
    eleve.MotifCotisation = motif;
    eleves.MettreAJour(numero, eleve);
  }
}

inline int64_t NombreLignesBanc() {
  return int64_t(NombreRessources) + 2 * NombreEleves + NombreCours * (1 + LiensParCours);
}
inline int64_t NombreLignesLues(TBaseXiKS& b) {
  return int64_t(b.XiRessource()->NombreArticles()) + b.XiEleve()->NombreArticles() +
         b.XiRelationRessourceEleve()->NombreArticles() + b.XiCours()->NombreArticles() +
         b.XiRelationCours()->NombreArticles();
}

}  // namespace ks::base_demarrage
