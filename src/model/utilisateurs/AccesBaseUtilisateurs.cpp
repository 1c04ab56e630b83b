#include "model/utilisateurs/AccesBaseUtilisateurs.h"

#include <algorithm>

#include "model/utilisateurs/BaseUtilisateurs.h"

namespace ks {

bool LireProfilUtilisateur(TBaseXiUTI& ABase, uint32_t AServeurDonnees, uint32_t AUtilisateur,
                           TypeProfilUtilisateur& AProfil) {
  TXiUtilisateur& utilisateurs = *ABase.Utilisateurs();
  if (AUtilisateur == 0 || !utilisateurs.ArticleExiste(AUtilisateur)) return false;
  const uint8_t genreUtilisateur = utilisateurs.Lire(AUtilisateur).GenreUtilisateur;
  TypeProfilUtilisateur profil;
  profil.SuperUtilisateur = genreUtilisateur == GenreUtilisateurSuperUtilisateur;
  TXiGroupeUtilisateurs& groupes = *ABase.Groupes();
  const uint32_t groupe = profil.SuperUtilisateur ? groupes.NumeroAdministration
                                                  : ABase.Affectations()->GroupeDeLUtilisateur(AUtilisateur, AServeurDonnees);
  if (groupe != 0 && groupes.ArticleExiste(groupe)) {
    const TypeGroupeUtilisateurs& g = groupes.Lire(groupe);
    profil.Profil = groupe;
    profil.Genre = g.Autorisations;
    profil.DroitsLisibles = OctetsDroitsLisibles(g.Droits);
    profil.Droits = OctetsVersEnsembleDroits(g.Droits);
  }
  profil.AdministrateurServeur =
      genreUtilisateur != GenreUtilisateurInvite &&
      (profil.SuperUtilisateur || (profil.Profil != 0 && profil.Genre == GA_Admin));
  AProfil = profil;
  return true;
}

TypeDroitsProfil DroitsDuProfil(TBaseXiUTI& ABase, uint32_t AProfil, bool ATousDroits) {
  if (ATousDroits) return DroitsProfilTelQuel(TousLesDroits());
  TXiGroupeUtilisateurs& groupes = *ABase.Groupes();
  if (AProfil == 0 || !groupes.ArticleExiste(AProfil)) return TypeDroitsProfil{};
  const TypeGroupeUtilisateurs& g = groupes.Lire(AProfil);
  if (!GenreAutorisationConnu(g.Autorisations) || !OctetsDroitsLisibles(g.Droits)) return TypeDroitsProfil{};
  return DroitsProfilTelQuel(DroitsDuProfilSelonGenre(g.Autorisations, OctetsVersEnsembleDroits(g.Droits)));
}

// --- the users base as the model reads it ------------------------------------------

TAccesBaseUtilisateurs::TAccesBaseUtilisateurs(IGestionBaseUtilisateurs* AGestion, uint32_t AIdentServeurDonnees)
    : TObjetInterfacable(true), FGestion(AGestion), FIdentServeurDonnees(AIdentServeurDonnees) {}

void TAccesBaseUtilisateurs::Destroy() {
  FGestion = nullptr;
  FDroitsGardes.clear();
  TObjetInterfacable::Destroy();
}

namespace {

// The manager's users base; nil when it has none.
TBaseXiUTI* BaseDeLaGestion(IGestionBaseUtilisateurs* AGestion) { return AGestion ? AGestion->GetBaseXiUTI() : nullptr; }

}  // namespace

uint32_t TAccesBaseUtilisateurs::NumeroServeurDonneesCourant() {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  return base && FIdentServeurDonnees != 0 ? base->ServeursDonnees()->NumeroDepuisIdent(FIdentServeurDonnees) : 0;
}

QString TAccesBaseUtilisateurs::CiviliteUtilisateur(uint32_t) { return QString(); }

bool TAccesBaseUtilisateurs::NomEtPrenomUtilisateur(uint32_t ANumero, QString& ANom, QString& APrenom) {
  ANom.clear();
  APrenom.clear();
  if (!UtilisateurExiste(ANumero)) return false;
  const TypeUtilisateur& u = BaseDeLaGestion(FGestion.get())->Utilisateurs()->Lire(ANumero);
  ANom = u.Nom;
  APrenom = u.Prenom;
  return true;
}

bool TAccesBaseUtilisateurs::UtilisateurExiste(uint32_t ANumero) {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  return base && ANumero != 0 && base->Utilisateurs()->ArticleExiste(ANumero);
}

bool TAccesBaseUtilisateurs::GroupeUtilisateursExiste(uint32_t ANumero) {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  return base && ANumero != 0 && base->Groupes()->ArticleExiste(ANumero);
}

uint32_t TAccesBaseUtilisateurs::NumeroSuperviseur() {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  return base ? base->Utilisateurs()->NumeroSuperviseur : 0;
}

uint32_t TAccesBaseUtilisateurs::GroupeDUtilisateurSurServeurCourant(uint32_t AUtilisateur) {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  return base ? base->Affectations()->GroupeDeLUtilisateur(AUtilisateur, NumeroServeurDonneesCourant()) : 0;
}

bool TAccesBaseUtilisateurs::EstAdministrateurServeurCourant(uint32_t AUtilisateur) {
  TypeProfilUtilisateur profil;
  return ProfilUtilisateurServeurCourant(AUtilisateur, profil) && profil.AdministrateurServeur;
}

uint32_t TAccesBaseUtilisateurs::NumeroUtilisateurCourant() {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  return base ? base->Utilisateurs()->NumeroUtilisateurCourant : 0;
}

bool TAccesBaseUtilisateurs::NomGroupeUtilisateurs(uint32_t ANumero, QString& ANom) {
  ANom.clear();
  if (!GroupeUtilisateursExiste(ANumero)) return false;
  ANom = BaseDeLaGestion(FGestion.get())->Groupes()->Lire(ANumero).Nom;
  return true;
}

bool TAccesBaseUtilisateurs::ServeurDonneesCourantConnu() { return NumeroServeurDonneesCourant() != 0; }

bool TAccesBaseUtilisateurs::ProfilUtilisateurServeurCourant(uint32_t AUtilisateur, TypeProfilUtilisateur& AProfil) {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  return base && LireProfilUtilisateur(*base, NumeroServeurDonneesCourant(), AUtilisateur, AProfil);
}

TypeDroitsUtilisateur TAccesBaseUtilisateurs::DroitsUtilisateurServeurCourant(uint32_t AUtilisateur) {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  if (!base) {
    FDroitsGardes.clear();
    return DroitsSelonProfil(nullptr);
  }
  const uint64_t generation = GenerationDroitsUTI();
  const uint32_t administration = base->Groupes()->NumeroAdministration;
  if (base != FBaseGardee || generation != FGenerationGardee || administration != FAdministrationGardee) {
    FDroitsGardes.clear();
    FBaseGardee = base;
    FGenerationGardee = generation;
    FAdministrationGardee = administration;
  }
  const auto garde = FDroitsGardes.find(AUtilisateur);
  if (garde != FDroitsGardes.end()) return garde->second;
  // Only users the users base holds are kept (no entry for whatever number is asked).
  TypeProfilUtilisateur profil;
  if (!LireProfilUtilisateur(*base, NumeroServeurDonneesCourant(), AUtilisateur, profil)) return DroitsSelonProfil(nullptr);
  return FDroitsGardes.emplace(AUtilisateur, DroitsSelonProfil(&profil)).first->second;
}

namespace {

// The numbers of ATable's rows, in the order of their Idents.
template <class X>
TCardinalDynArray NumerosParIdent(X& ATable) {
  TCardinalDynArray numeros;
  for (const uint32_t n : ATable.Numeros()) numeros.push_back(n);
  std::stable_sort(numeros.begin(), numeros.end(),
                   [&](uint32_t a, uint32_t b) { return ATable.Lire(a).Ident < ATable.Lire(b).Ident; });
  return numeros;
}

}  // namespace

TCardinalDynArray TAccesBaseUtilisateurs::NumerosUtilisateurs() {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  return base ? NumerosParIdent(*base->Utilisateurs()) : TCardinalDynArray();
}

TCardinalDynArray TAccesBaseUtilisateurs::NumerosGroupesUtilisateurs() {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  return base ? NumerosParIdent(*base->Groupes()) : TCardinalDynArray();
}

QString TAccesBaseUtilisateurs::LoginUtilisateur(uint32_t ANumero) {
  if (!UtilisateurExiste(ANumero)) return QString();
  QString clair;
  TryDechiffrerValeur(BaseDeLaGestion(FGestion.get())->Utilisateurs()->Lire(ANumero).LoginUtilisateur.FValeurChiffree,
                      clair);
  return clair;
}

uint32_t TAccesBaseUtilisateurs::NumeroInvite() {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  return base ? base->Utilisateurs()->NumeroInvite : 0;
}

bool TAccesBaseUtilisateurs::UtilisateurAMotDePasse(uint32_t ANumero) {
  return UtilisateurExiste(ANumero) &&
         MotDePasseUtilisable(BaseDeLaGestion(FGestion.get())->Utilisateurs()->Lire(ANumero).MotDePasse);
}

bool TAccesBaseUtilisateurs::AutorisationsGroupeUtilisateurs(uint32_t ANumero, uint8_t& AAutorisations) {
  if (!GroupeUtilisateursExiste(ANumero)) return false;
  AAutorisations = BaseDeLaGestion(FGestion.get())->Groupes()->Lire(ANumero).Autorisations;
  return true;
}

uint32_t TAccesBaseUtilisateurs::NumeroUtilisateurDepuisIdent(uint32_t AIdent) {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  return base && AIdent != 0 ? base->Utilisateurs()->NumeroDepuisIdent(AIdent) : 0;
}

uint32_t TAccesBaseUtilisateurs::NumeroGroupeUtilisateursDepuisIdent(uint32_t AIdent) {
  TBaseXiUTI* base = BaseDeLaGestion(FGestion.get());
  return base && AIdent != 0 ? base->Groupes()->NumeroDepuisIdent(AIdent) : 0;
}

uint32_t TAccesBaseUtilisateurs::IdentUtilisateur(uint32_t ANumero) {
  return UtilisateurExiste(ANumero) ? BaseDeLaGestion(FGestion.get())->Utilisateurs()->Lire(ANumero).Ident : 0;
}

uint32_t TAccesBaseUtilisateurs::IdentGroupeUtilisateurs(uint32_t ANumero) {
  return GroupeUtilisateursExiste(ANumero) ? BaseDeLaGestion(FGestion.get())->Groupes()->Lire(ANumero).Ident : 0;
}

KS_CLASSE_DEFINIE(TAccesBaseUtilisateurs)

}  // namespace ks
