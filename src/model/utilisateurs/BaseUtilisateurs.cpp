#include "model/utilisateurs/BaseUtilisateurs.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ComparaisonLoginsChiffres.h"
#include "core/serialisation/InfosChamps.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Mathematique.h"
#include "core/text/RoutinesTexte.h"
#include "database/donnees/NetDonnee.h"
#include "database/formats/InterfacesFichierNetBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/xi/IndexXi.h"
#include "database/xi/ObjetTransactionnel.h"
#include "model/colonnes/ColonnesDeclarees.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionNetTableSolamir.h"
#include "model/utilisateurs/RegistresChangementsUtilisateurs.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeSolamir, Ident, Email, MotDePasse, Guid, Etat, Details, Synchronise)
KS_TYPE_RECORD_DEFINIE(TypeParametresPublication, AdresseIPEcoute, PortTcpEcoute, AdresseIPEcouteAdmin, PortTcpAdmin, Chiffre,
               Racine, AdressesIPLocale, NomMachineLocal, AdressePublique, PortTcpPublic, DateDerniereUtilisation)
KS_TYPE_RECORD_DEFINIE(TypeServeurDonnees, Ident, GUID, NomSysteme, NomPublie, FichierBase, ParametresPublication, Etat,
               NbUtilisateursLogues, Synchronise)
KS_TYPE_RECORD_DEFINIE(TypeServeurSecondaire, Ident, GUID, NomPublie, Genre, NumeroServeurDonnees, ParametresPublication, Etat,
               Synchronise)
KS_TYPE_RECORD_DEFINIE(TypeGroupeUtilisateurs, Ident, Nom, Autorisations, ConnexionAutorisee, Droits, DroitsVieScolaire,
               DeconnexionAuto, DelaiDeconnexion, Synchronise, NumeroSolamir)
KS_TYPE_RECORD_DEFINIE(TypeUtilisateur, Ident, GenreUtilisateur, Civilite, Nom, Prenom, LoginUtilisateur, MotDePasse,
               MDPModifiable, AdminPotentiel, Email, NumTelephoneFixe, NumTelephonePortable, IdentifiantLDAP,
               IdentifiantCAS, NumeroSolamir, Synchronise)
KS_TYPE_RECORD_DEFINIE(TypeAffectationUtilisateur, Ident, NumeroServeurDonnees, NumeroGroupeUtilisateurs, NumeroUtilisateur,
               Synchronise)

KS_CHAINE_RESSOURCE(BaseUtilisateurs, ConversionDeserialisation, "Erreur conversion déserialisation %s - IDENT = %d")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, ConversionDeserialisationTable, "Erreur conversion déserialisation %s")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, ArticleInexistant, "Article inexistant %s")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, DetailIdent, "%s - IDENT = %d")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, ConversionSerialisation, "Erreur conversion sérialisation %s - Numero = %d")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, ReferenceInvalide, "Référence invalide dans la base utilisateurs : %s")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, Decalage, "décalage")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, IdentIncoherent, "Changement refusé dans %s : ligne d'ident %d annoncée pour l'ident %d")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, ReferenceRecueInexistante,
                    "Changement refusé dans %s : le champ %s de la ligne d'ident %d nomme une ligne absente de %s")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, SuppressionLigneNommee,
                    "Suppression refusée dans %s : la ligne d'ident %d est nommée par %s (%d lignes)")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, EnregistrementImmediatImpossible,
                    "La base des utilisateurs %s n'a pas pu être enregistrée après une modification : %s")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, DecalageNombreArticles, "décalage entre nombre d'articles")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, ContenuAutreCopie,
                    "La base des utilisateurs reçue a été comparée à une autre base que celle où elle est reprise")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, SynchronisationRefusee,
                    "La base des utilisateurs reçue n'a pas pu être reprise : ligne refusée dans %s (IDENT = %d)")

// --- publication ---------------------------------------------------------------------

QString TypeParametresPublication::GetUrlEcoute() const {
  QString url = Chiffre ? QStringLiteral("https://") : QStringLiteral("http://");
  const QString adresse = AdresseIPEcoute.trimmed();
  url += adresse.isEmpty() || adresse == QLatin1String("0.0.0.0") ? QStringLiteral("+") : adresse;
  url += u':' + PortTcpEcoute + u'/';
  if (!Racine.isEmpty()) url += Racine + u'/';
  return url;
}

// --- tables ----------------------------------------------------------------------

uint32_t TXiServeurDonnees::ChercherParNomSysteme(const QString& ANomSysteme) const {
  for (uint32_t n : Numeros())
    if (Lire(n).NomSysteme == ANomSysteme) return n;
  return 0;
}

uint32_t TXiServeurDonnees::ChercherParGUID(const QString& AGUID) const {
  for (uint32_t n : Numeros())
    if (Lire(n).GUID == AGUID) return n;
  return 0;
}

void TXiServeurSecondaire::DeclarerReferencements() {
  DeclarerReferencement(QStringLiteral("NumeroServeurDonnees"), ServeursDonnees, false);
}

uint32_t TXiServeurSecondaire::ChercherServeurSecondaire(uint32_t AServeurDonnees, TypeGenreServeurSecondaire AGenre,
                                                         const QString& ANomPublie) const {
  for (uint32_t n : Numeros()) {
    const TypeServeurSecondaire& s = Lire(n);
    if (s.NumeroServeurDonnees == AServeurDonnees && s.Genre == AGenre && s.NomPublie == ANomPublie) return n;
  }
  return 0;
}

std::vector<uint32_t> TXiServeurSecondaire::ServeursSecondairesDuServeurDonnees(uint32_t AServeurDonnees) const {
  std::vector<uint32_t> numeros;
  for (uint32_t n : Numeros())
    if (Lire(n).NumeroServeurDonnees == AServeurDonnees) numeros.push_back(n);
  return numeros;
}

void TXiServeurDonnees::Vider() {
  TXiClientServeur<TypeServeurDonnees>::Vider();
  NumeroMonoServeur = 0;
}

uint32_t TXiGroupeUtilisateurs::ChercherParAutorisations(uint8_t AAutorisations) const {
  for (uint32_t n : Numeros())
    if (Lire(n).Autorisations == AAutorisations) return n;
  return 0;
}

uint32_t TXiGroupeUtilisateurs::ChercherParNom(const QString& ANom) const {
  for (uint32_t n : Numeros())
    if (Lire(n).Nom == ANom) return n;
  return 0;
}

void TXiGroupeUtilisateurs::DeclarerReferencements() {
  DeclarerReferencement(QStringLiteral("NumeroSolamir"), Solamir, true);
}

void TXiGroupeUtilisateurs::Vider() {
  TXiClientServeur<TypeGroupeUtilisateurs>::Vider();
  NumeroAdministration = 0;
}

bool MotDePasseUtilisable(const TypeMotDePasseChiffre& AMotDePasse) {
  if (AMotDePasse.FValeurChiffree.isEmpty()) return false;
  QString clair;
  const bool utilisable = TryDechiffrerValeur(AMotDePasse.FValeurChiffree, clair) && !clair.isEmpty();
  EffacerTexteClair(clair);
  return utilisable;
}

void TXiUtilisateur::AfterConstruction() {
  // Before the index is made: it takes the field's comparison then.
  GetInfosChamps()->GetInfoChamp(QStringLiteral("LoginUtilisateur"))->FComparateur = &ComparerLoginsChiffres;
  DeclarerAbreviationComparaison(&ComparerLoginsChiffres, &AbregerLoginChiffre);
  TXiClientServeur<TypeUtilisateur>::AfterConstruction();
  FIndexLogin = CreerIndex({QStringLiteral("LoginUtilisateur")}, true);
}

uint32_t TXiUtilisateur::ChercherParLogin(const TypeLoginChiffre& ALogin) const {
  TypeUtilisateur cle{};
  cle.LoginUtilisateur = ALogin;
  const uint32_t numero = FIndexLogin->Premier(cle, 1);
  if (numero == 0 || ALogin.FModeComparaison == ModeComparaisonSansCasse + ModeComparaisonSansAccents) return numero;
  try {
    return Lire(numero).LoginUtilisateur.MemeValeurQue(ALogin) ? numero : 0;
  } catch (const Exception&) {
    return 0;  // a block that does not decipher names nobody
  }
}

uint32_t TXiUtilisateur::ChercherParCleLogin(const TypeLoginChiffre& ALogin) const {
  TypeUtilisateur cle{};
  cle.LoginUtilisateur = ALogin;
  return FIndexLogin->Premier(cle, 1);
}

uint32_t TXiUtilisateur::ChercherParLogin(const QString& ALogin) const {
  TypeUtilisateur cle{};
  DefinirLoginRecherche(cle.LoginUtilisateur, ALogin);
  const uint32_t numero = FIndexLogin->Premier(cle, 1);
  if (numero == 0) return 0;
  QString cherche = Trim(ALogin);
  QString clair;
  const bool egal = TryDechiffrerValeur(Lire(numero).LoginUtilisateur.FValeurChiffree, clair) &&
                    ValeursEnClairEgales(clair, cherche, ModeComparaisonSansCasse);
  EffacerTexteClair(clair);
  EffacerTexteClair(cherche);
  return egal ? numero : 0;
}

void TXiUtilisateur::GetLogin(uint32_t ANumero, TypeLoginChiffre& ALogin) const {
  ALogin = ArticleExiste(ANumero) ? Lire(ANumero).LoginUtilisateur : TypeLoginChiffre{};
}

void TXiUtilisateur::GetLoginParIdent(uint32_t AIdent, TypeLoginChiffre& ALogin) {
  GetLogin(AIdent == 0 ? 0 : NumeroDepuisIdent(AIdent), ALogin);
}

QString TXiUtilisateur::GetNomAffichage(uint32_t ANumero) const {
  if (!ArticleExiste(ANumero)) return QString();
  const TypeUtilisateur& u = Lire(ANumero);
  if (u.Nom.isEmpty()) {
    QString clair;
    TryDechiffrerValeur(u.LoginUtilisateur.FValeurChiffree, clair);
    return clair;
  }
  return Trim(Format(QStringLiteral("%s %s %s"), u.Civilite, u.Nom, u.Prenom));
}

void TXiUtilisateur::DeclarerReferencements() {
  DeclarerReferencement(QStringLiteral("NumeroSolamir"), Solamir, true);
}

void TXiUtilisateur::Vider() {
  TXiClientServeur<TypeUtilisateur>::Vider();
  NumeroSuperviseur = 0;
  NumeroInvite = 0;
  NumeroUtilisateurCourant = 0;
}

void TXiAffectationUtilisateur::AfterConstruction() {
  TXiClientServeur<TypeAffectationUtilisateur>::AfterConstruction();
  FIndexUtilisateurServeur = CreerIndex({QStringLiteral("NumeroUtilisateur"), QStringLiteral("NumeroServeurDonnees")}, false);
}

uint32_t TXiAffectationUtilisateur::GroupeDeLUtilisateur(uint32_t AUtilisateur, uint32_t AServeurDonnees) {
  if (AUtilisateur == 0 || AServeurDonnees == 0) return 0;
  TypeAffectationUtilisateur cle{};
  cle.NumeroUtilisateur = AUtilisateur;
  cle.NumeroServeurDonnees = AServeurDonnees;
  const uint32_t numero = FIndexUtilisateurServeur->Premier(cle, 2);
  return numero == 0 ? 0 : Lire(numero).NumeroGroupeUtilisateurs;
}

void TXiAffectationUtilisateur::DeclarerReferencements() {
  DeclarerReferencement(QStringLiteral("NumeroServeurDonnees"), ServeursDonnees, false);
  DeclarerReferencement(QStringLiteral("NumeroGroupeUtilisateurs"), Groupes, false);
  DeclarerReferencement(QStringLiteral("NumeroUtilisateur"), Utilisateurs, false);
}

// --- the in-memory base -----------------------------------------------------------

// --- the generation of the rights tables ---------------------------------------

namespace {

uint64_t GGenerationDroitsUTI = 1;

// Moves the generation on after every change of its table, and when the
// table (so its base) goes. It takes a load (rows read, or moved from a peer
// table): the generation moves on when the load begins and when it ends,
// not at each row.
class THookGenerationDroitsUTI : public THookXi {
  KS_CLASSE(THookGenerationDroitsUTI, THookXi)
 public:
  explicit THookGenerationDroitsUTI(TCustomXi* ATable) : THookXi(ATable) { ++GGenerationDroitsUTI; }
  void ApresCreation(uint32_t) override { ++GGenerationDroitsUTI; }
  void ApresModification(uint32_t) override { ++GGenerationDroitsUTI; }
  void ApresSuppression(uint32_t) override { ++GGenerationDroitsUTI; }
  void AvantVidage() override { ++GGenerationDroitsUTI; }
  void FinSuppressionBatch() override { ++GGenerationDroitsUTI; }
  bool DebutChargement() override {
    ++GGenerationDroitsUTI;
    return true;
  }
  void FinChargement(uint32_t) noexcept override { ++GGenerationDroitsUTI; }
  TObject* DebutTransaction() override { return nullptr; }
  // Called for a level that changed the table: what it undoes is a change.
  void RollbackTransaction(TObject*) override { ++GGenerationDroitsUTI; }
  void CommitTransaction(TObject*) override {}

 protected:
  void Destroy() override {
    ++GGenerationDroitsUTI;
    THookXi::Destroy();
  }
};

}  // namespace

uint64_t GenerationDroitsUTI() { return GGenerationDroitsUTI; }

void TBaseXiUTI::CreerTables() {
  FSolamir = NouvelleTable<TXiSolamir>();
  FGroupes = NouvelleTable<TXiGroupeUtilisateurs>();
  FGroupes->Solamir = FSolamir;
  FServeursDonnees = NouvelleTable<TXiServeurDonnees>();
  FServeursSecondaires = NouvelleTable<TXiServeurSecondaire>();
  FServeursSecondaires->ServeursDonnees = FServeursDonnees;
  FUtilisateurs = NouvelleTable<TXiUtilisateur>();
  FUtilisateurs->Solamir = FSolamir;
  FAffectations = NouvelleTable<TXiAffectationUtilisateur>();
  for (TCustomXi* table : std::initializer_list<TCustomXi*>{FGroupes, FServeursDonnees, FUtilisateurs, FAffectations})
    table->NouveauHook<THookGenerationDroitsUTI>();
  FAffectations->ServeursDonnees = FServeursDonnees;
  FAffectations->Groupes = FGroupes;
  FAffectations->Utilisateurs = FUtilisateurs;
}

namespace baseutilisateurs {

// For each number of a source table, the number its row got in the copy
// (0: none). Indexed by the number: the rows' numbers are their places.
class TNumerosUTI {
 public:
  // Every row kept its number (the rows moved with their numbers).
  static TNumerosUTI Gardes() {
    TNumerosUTI numeros;
    numeros.FGardes = true;
    return numeros;
  }
  void Prevoir(std::size_t ANombre) { FNumeros.reserve(ANombre + 1); }
  void Noter(uint32_t ASource, uint32_t ACopie) {
    if (ASource >= FNumeros.size()) FNumeros.resize(std::size_t(ASource) + 1, 0);
    FNumeros[ASource] = ACopie;
  }
  uint32_t operator()(uint32_t ASource) const {
    if (FGardes) return ASource;
    return ASource < FNumeros.size() ? FNumeros[ASource] : 0;
  }
  // Every row got the number it had (a reference to it needs no translation).
  bool NumerosGardes() const {
    if (FGardes) return true;
    for (std::size_t n = 0; n < FNumeros.size(); ++n)
      if (FNumeros[n] != 0 && FNumeros[n] != n) return false;
    return true;
  }

 private:
  std::vector<uint32_t> FNumeros;
  bool FGardes = false;
};

// The rows of ASource moved into ACible (emptied first), idents kept. When
// the rows ASource's rows refer to kept their numbers (AReferencesGardees),
// the tables take them in one move, numbers and indexes with them
// (TCustomXi::PrendreLignesDe). Otherwise, or when the tables do not pair,
// each row is built in its new article (the creation takes it without a
// copy), its values taken from ASource's row, then ATraduire turns its
// references into numbers of ACible's base; the emptied table is loaded (its
// indexes that refuse nothing take the rows in one pass). Answers, for each
// source number, the number the row got here.
template <class T, class F>
TNumerosUTI PrendreTableUTI(TXiClientServeur<T>& ASource, TXiClientServeur<T>& ACible, bool AReferencesGardees,
                            F ATraduire) {
  ACible.Vider();
  if (AReferencesGardees && ACible.PrendreLignesDe(ASource)) {
    ACible.SetDernierIdent(ASource.DernierIdent());
    return TNumerosUTI::Gardes();
  }
  TNumerosUTI numeros;
  numeros.Prevoir(std::size_t(ASource.NombreArticles()));
  ACible.PrevoirCreations(int32_t(ASource.NombreArticles()));
  struct TFinChargement {
    TCustomXi* Table;
    ~TFinChargement() {
      if (Table) Table->TerminerChargement();
    }
  } chargement{ASource.NombreArticles() > 0 && ACible.DebuterChargement() ? &ACible : nullptr};
  for (uint32_t n : ASource.Numeros()) {
    const TRecordEnPlace enPlace(ACible);
    T& ligne = *static_cast<T*>(enPlace.Record());
    ligne = std::move(ASource.GetArticleExistant(n)->Contenu);
    ATraduire(ligne);
    numeros.Noter(n, ACible.TXiClientServeur_::Creer(&ligne));
  }
  ACible.SetDernierIdent(ASource.DernierIdent());
  return numeros;
}

uint32_t TraduireNumeroUTI(const TNumerosUTI& ANumeros, uint32_t ANumero) { return ANumeros(ANumero); }

}  // namespace baseutilisateurs

void TBaseXiUTI::PrendreContenu(TBaseXiUTI& ASource) {
  using namespace baseutilisateurs;
  // Every assignment and secondary server of the source must name rows the
  // source holds: checked before anything here is replaced.
  for (uint32_t n : ASource.FServeursSecondaires->Numeros())
    if (!ASource.FServeursDonnees->ArticleExiste(ASource.FServeursSecondaires->Lire(n).NumeroServeurDonnees))
      throw Exception(Format(BaseUtilisateurs_RS_ReferenceInvalide(), QStringLiteral("TXiServeurSecondaire")));
  for (uint32_t n : ASource.FAffectations->Numeros()) {
    const TypeAffectationUtilisateur& a = ASource.FAffectations->Lire(n);
    if (!ASource.FServeursDonnees->ArticleExiste(a.NumeroServeurDonnees) || !ASource.FGroupes->ArticleExiste(a.NumeroGroupeUtilisateurs) ||
        !ASource.FUtilisateurs->ArticleExiste(a.NumeroUtilisateur))
      throw Exception(Format(BaseUtilisateurs_RS_ReferenceInvalide(), QStringLiteral("TXiAffectationUtilisateur")));
  }
  for (uint32_t n : ASource.FGroupes->Numeros()) {
    const uint32_t solamir = ASource.FGroupes->Lire(n).NumeroSolamir;
    if (solamir != 0 && !ASource.FSolamir->ArticleExiste(solamir))
      throw Exception(Format(BaseUtilisateurs_RS_ReferenceInvalide(), QStringLiteral("TXiGroupeUtilisateurs")));
  }
  for (uint32_t n : ASource.FUtilisateurs->Numeros()) {
    const uint32_t solamir = ASource.FUtilisateurs->Lire(n).NumeroSolamir;
    if (solamir != 0 && !ASource.FSolamir->ArticleExiste(solamir))
      throw Exception(Format(BaseUtilisateurs_RS_ReferenceInvalide(), QStringLiteral("TXiUtilisateur")));
  }
  // From here ASource's rows are moved out, table by table.
  const auto comptes = PrendreTableUTI(*ASource.FSolamir, *FSolamir, true, [](TypeSolamir&) {});
  const bool comptesGardes = comptes.NumerosGardes();
  const auto groupes = PrendreTableUTI(*ASource.FGroupes, *FGroupes, comptesGardes, [&](TypeGroupeUtilisateurs& g) {
    g.NumeroSolamir = TraduireNumeroUTI(comptes, g.NumeroSolamir);
  });
  const auto serveurs = PrendreTableUTI(*ASource.FServeursDonnees, *FServeursDonnees, true, [](TypeServeurDonnees&) {});
  const bool serveursGardes = serveurs.NumerosGardes();
  PrendreTableUTI(*ASource.FServeursSecondaires, *FServeursSecondaires, serveursGardes, [&](TypeServeurSecondaire& s) {
    s.NumeroServeurDonnees = TraduireNumeroUTI(serveurs, s.NumeroServeurDonnees);
  });
  const auto utilisateurs = PrendreTableUTI(*ASource.FUtilisateurs, *FUtilisateurs, comptesGardes, [&](TypeUtilisateur& u) {
    u.NumeroSolamir = TraduireNumeroUTI(comptes, u.NumeroSolamir);
  });
  PrendreTableUTI(*ASource.FAffectations, *FAffectations,
                  serveursGardes && groupes.NumerosGardes() && utilisateurs.NumerosGardes(),
                  [&](TypeAffectationUtilisateur& a) {
    a.NumeroServeurDonnees = TraduireNumeroUTI(serveurs, a.NumeroServeurDonnees);
    a.NumeroGroupeUtilisateurs = TraduireNumeroUTI(groupes, a.NumeroGroupeUtilisateurs);
    a.NumeroUtilisateur = TraduireNumeroUTI(utilisateurs, a.NumeroUtilisateur);
  });
  FServeursDonnees->NumeroMonoServeur = TraduireNumeroUTI(serveurs, ASource.FServeursDonnees->NumeroMonoServeur);
  FGroupes->NumeroAdministration = TraduireNumeroUTI(groupes, ASource.FGroupes->NumeroAdministration);
  FUtilisateurs->NumeroSuperviseur = TraduireNumeroUTI(utilisateurs, ASource.FUtilisateurs->NumeroSuperviseur);
  FUtilisateurs->NumeroInvite = TraduireNumeroUTI(utilisateurs, ASource.FUtilisateurs->NumeroInvite);
}

namespace baseutilisateurs {

// The number in ACible of the row ASource holds under ANumero (through its
// ident); 0 for 0 or a row either side lacks.
uint32_t TraduireParIdentUTI(const TXiClientServeur_& ASource, TXiClientServeur_& ACible, uint32_t ANumero) {
  if (ANumero == 0 || !ASource.ArticleExiste(ANumero)) return 0;
  return ACible.NumeroDepuisIdent(ASource.IdentDepuisNumero(ANumero));
}

// A received row a unique index of ACible refuses (its creation, or the
// modification of ANumero): the copy's rows that hold the key and that the
// merge deletes anyway (no received row carries their ident: ARecu answers
// false) are deleted first, so that the received row takes the key (the
// copy's own built-in rows, made before its first fetch, beside the owner's
// of other idents; a row the owner made again under a new ident). True when
// one went: the change is tried again. A received row holding the key
// stays: the refusal stands.
template <class T, class R>
bool LibererCleUTI(TXiClientServeur<T>& ACible, const T& ARecord, uint32_t ANumero, const R& ARecu) {
  auto* index = dynamic_cast<TIndexComparaison_*>(ACible.HookRefus());
  if (!index) return false;
  bool libere = false;
  for (uint32_t n : index->Numeros(&ARecord, int32_t(index->Champs().size()))) {
    if (n == ANumero || !ACible.ArticleExiste(n) || ARecu(ACible.Lire(n).Ident)) continue;
    libere = ACible.TXiClientServeur_::Supprimer(n) || libere;
  }
  return libere;
}

// The raw creation of a received row (ARecord), or the modification of the
// copy's row ANumero with it, after LibererCleUTI when a unique key refuses
// it; the number of the row (0: refused).
template <class T, class R>
uint32_t PoserLigneRecueUTI(TXiClientServeur<T>& ACible, uint32_t ANumero, T& ARecord, const R& ARecu) {
  for (;;) {
    const uint32_t numero = ANumero != 0 ? (ACible.TXiClientServeur_::Modifier(ANumero, &ARecord) ? ANumero : 0)
                                         : ACible.TXiClientServeur_::Creer(&ARecord);
    if (numero != 0 || !LibererCleUTI(ACible, ARecord, ANumero, ARecu)) return numero;
  }
}

template <class T>
void DesynchroniserTableUTI(TXiClientServeur<T>& ATable) {
  for (uint32_t n : ATable.Numeros()) {
    T ligne = ATable.Lire(n);
    if (!ligne.Synchronise) continue;
    ligne.Synchronise = false;
    ATable.TXiClientServeur_::Modifier(n, &ligne);
  }
}

template <class T>
void SupprimerNonSynchronisesUTI(TXiClientServeur<T>& ATable) {
  std::vector<uint32_t> numeros;
  for (uint32_t n : ATable.Numeros())
    if (!ATable.Lire(n).Synchronise) numeros.push_back(n);
  for (uint32_t n : numeros) ATable.TXiClientServeur_::Supprimer(n);
}

// Every row of ASource onto the row of its ident, or as a new row keeping
// it; ATraduire turns the row's references into numbers of ACible's base.
template <class T, class F>
void SynchroniserTableUTI(TXiClientServeur<T>& ASource, TXiClientServeur<T>& ACible, F ATraduire) {
  const auto recu = [&](uint32_t AIdent) { return ASource.NumeroDepuisIdent(AIdent) != 0; };
  for (uint32_t n : ASource.Numeros()) {
    T ligne = ASource.Lire(n);
    ATraduire(ligne);
    const bool fait = PoserLigneRecueUTI(ACible, ACible.NumeroDepuisIdent(ligne.Ident), ligne, recu) != 0;
    if (!fait) throw Exception(Format(BaseUtilisateurs_RS_SynchronisationRefusee(), ACible.ClassName(), ligne.Ident));
  }
  if (ASource.DernierIdent() > ACible.DernierIdent()) ACible.SetDernierIdent(ASource.DernierIdent());
}

}  // namespace baseutilisateurs

void TBaseXiUTI::DesynchroniserTout() {
  using namespace baseutilisateurs;
  DesynchroniserTableUTI(*FSolamir);
  DesynchroniserTableUTI(*FUtilisateurs);
  DesynchroniserTableUTI(*FGroupes);
  DesynchroniserTableUTI(*FServeursDonnees);
  DesynchroniserTableUTI(*FServeursSecondaires);
  DesynchroniserTableUTI(*FAffectations);
}

void TBaseXiUTI::SupprimerNonSynchronises() {
  using namespace baseutilisateurs;
  SupprimerNonSynchronisesUTI(*FSolamir);
  SupprimerNonSynchronisesUTI(*FUtilisateurs);
  SupprimerNonSynchronisesUTI(*FGroupes);
  SupprimerNonSynchronisesUTI(*FServeursDonnees);
  SupprimerNonSynchronisesUTI(*FServeursSecondaires);
  SupprimerNonSynchronisesUTI(*FAffectations);
}

void TBaseXiUTI::SynchroniserDepuis(const TBaseXiUTI& ASource) {
  using namespace baseutilisateurs;
  const TBaseXiUTI& s = ASource;
  SynchroniserTableUTI(*s.FSolamir, *FSolamir, [](TypeSolamir&) {});
  SynchroniserTableUTI(*s.FUtilisateurs, *FUtilisateurs, [&](TypeUtilisateur& u) {
    u.NumeroSolamir = TraduireParIdentUTI(*s.FSolamir, *FSolamir, u.NumeroSolamir);
  });
  // A group's account is translated as a user's is (copied as it stands it
  // would name another base's row).
  SynchroniserTableUTI(*s.FGroupes, *FGroupes, [&](TypeGroupeUtilisateurs& g) {
    g.NumeroSolamir = TraduireParIdentUTI(*s.FSolamir, *FSolamir, g.NumeroSolamir);
  });
  SynchroniserTableUTI(*s.FServeursDonnees, *FServeursDonnees, [](TypeServeurDonnees&) {});
  SynchroniserTableUTI(*s.FServeursSecondaires, *FServeursSecondaires, [&](TypeServeurSecondaire& r) {
    r.NumeroServeurDonnees = TraduireParIdentUTI(*s.FServeursDonnees, *FServeursDonnees, r.NumeroServeurDonnees);
  });
  SynchroniserTableUTI(*s.FAffectations, *FAffectations, [&](TypeAffectationUtilisateur& a) {
    a.NumeroServeurDonnees = TraduireParIdentUTI(*s.FServeursDonnees, *FServeursDonnees, a.NumeroServeurDonnees);
    a.NumeroGroupeUtilisateurs = TraduireParIdentUTI(*s.FGroupes, *FGroupes, a.NumeroGroupeUtilisateurs);
    a.NumeroUtilisateur = TraduireParIdentUTI(*s.FUtilisateurs, *FUtilisateurs, a.NumeroUtilisateur);
  });
  FServeursDonnees->NumeroMonoServeur = TraduireParIdentUTI(*s.FServeursDonnees, *FServeursDonnees, s.FServeursDonnees->NumeroMonoServeur);
  FGroupes->NumeroAdministration = TraduireParIdentUTI(*s.FGroupes, *FGroupes, s.FGroupes->NumeroAdministration);
  FUtilisateurs->NumeroSuperviseur = TraduireParIdentUTI(*s.FUtilisateurs, *FUtilisateurs, s.FUtilisateurs->NumeroSuperviseur);
  FUtilisateurs->NumeroInvite = TraduireParIdentUTI(*s.FUtilisateurs, *FUtilisateurs, s.FUtilisateurs->NumeroInvite);
}

namespace baseutilisateurs {

// Rows by ident (their places in a received content, or their numbers in
// the copy, from 1): an array while the idents stay small (the owner hands
// them out in order), a hash map beyond (a stream may name any ident).
class TPlacesParIdentUTI {
 public:
  uint32_t operator()(uint32_t AIdent) const {
    if (AIdent < FDenses.size()) return FDenses[AIdent];
    if (FEparses.empty()) return 0;
    const auto it = FEparses.find(AIdent);
    return it != FEparses.end() ? it->second : 0;
  }
  // False when a row already holds AIdent.
  bool Ajouter(uint32_t AIdent, uint32_t APlace) {
    if (AIdent < LimiteDense) {
      if (AIdent >= FDenses.size()) FDenses.resize(std::max<std::size_t>(std::size_t(AIdent) + 1, 2 * FDenses.size()), 0);
      if (FDenses[AIdent] != 0) return false;
      FDenses[AIdent] = APlace;
      return true;
    }
    return FEparses.emplace(AIdent, APlace).second;
  }

 private:
  static constexpr uint32_t LimiteDense = 1u << 20;
  std::vector<uint32_t> FDenses;
  std::unordered_map<uint32_t, uint32_t> FEparses;
};

// The rows of one table the merge keeps, for the deletions that end it: for
// each number of the copy, whether a received row with Synchronise set is
// on it (a row not received, or received with it clear, is deleted).
using TGardesUTI = std::vector<bool>;

// One table of the merge (TBaseXiUTI::FusionnerDepuis): each row of ASource
// in number order, its references translated in place by ATraduire, onto
// the copy's row of its ident when they differ, or created in the copy
// (its values moved: ASource is dropped after). Answers, for each source
// number, the number of its row in the copy; marks the copy's rows kept.
// AParcours calls its first argument with each source number and row, its
// second with a source number and the copy's number of a row received as
// the copy holds it (nothing compared or written: the row is kept).
// ACopieParIdent: the copy's numbers by ident, when already made.
template <class T, class P, class F, class R>
TNumerosUTI FusionnerLignesUTI(P AParcours, std::size_t ANombre, uint32_t ADernierIdent, TXiClientServeur<T>& ACible,
                               TGardesUTI& AGardes, F ATraduire, const R& ARecu,
                               const TPlacesParIdentUTI* ACopieParIdent = nullptr) {
  TPlacesParIdentUTI faits;
  if (!ACopieParIdent)
    for (uint32_t n : ACible.Numeros()) faits.Ajouter(ACible.Lire(n).Ident, n);
  const TPlacesParIdentUTI& parIdent = ACopieParIdent ? *ACopieParIdent : faits;  // the copy's numbers
  TNumerosUTI numeros;
  numeros.Prevoir(ANombre);
  const std::size_t places = std::size_t(ACible.NombreArticles()) + std::size_t(ACible.NombreTrous());
  AGardes.assign(places + ANombre + 1, false);
  AParcours([&](uint32_t n, T& recu) {
    ATraduire(recu);
    const uint32_t ident = recu.Ident;
    const bool synchronise = recu.Synchronise;
    uint32_t numero = parIdent(ident);
    if (numero != 0) {
      if (!(ACible.Lire(numero) == recu) && PoserLigneRecueUTI(ACible, numero, recu, ARecu) == 0)
        throw Exception(Format(BaseUtilisateurs_RS_SynchronisationRefusee(), ACible.ClassName(), ident));
    } else {
      const TRecordEnPlace enPlace(ACible);
      T& ligne = *static_cast<T*>(enPlace.Record());
      ligne = std::move(recu);
      numero = PoserLigneRecueUTI(ACible, 0, ligne, ARecu);
      if (numero == 0)
        throw Exception(Format(BaseUtilisateurs_RS_SynchronisationRefusee(), ACible.ClassName(), ident));
    }
    if (numero >= AGardes.size()) AGardes.resize(std::size_t(numero) + 1, false);
    AGardes[numero] = synchronise;
    numeros.Noter(n, numero);
  }, [&](uint32_t n, uint32_t numero) {
    // A row read is synchronised, and so is the copy's row it equals.
    if (numero >= AGardes.size()) AGardes.resize(std::size_t(numero) + 1, false);
    AGardes[numero] = true;
    numeros.Noter(n, numero);
  });
  if (ADernierIdent > ACible.DernierIdent()) ACible.SetDernierIdent(ADernierIdent);
  return numeros;
}

template <class T, class F>
TNumerosUTI FusionnerTableUTI(TXiClientServeur<T>& ASource, TXiClientServeur<T>& ACible, TGardesUTI& AGardes,
                              F ATraduire) {
  const auto parcours = [&](auto AFaire, auto) {
    for (uint32_t n : ASource.Numeros()) AFaire(n, ASource.GetArticleExistant(n)->Contenu);
  };
  const auto recu = [&](uint32_t AIdent) { return ASource.NumeroDepuisIdent(AIdent) != 0; };
  return FusionnerLignesUTI<T>(parcours, std::size_t(ASource.NombreArticles()), ASource.DernierIdent(), ACible, AGardes,
                               ATraduire, recu);
}

// The same over received rows in their vector's order: the source numbers
// answered are the places (from 1).
// ARecus: the received rows' places by ident.
template <class T, class F>
TNumerosUTI FusionnerRecusUTI(std::vector<T>& ASource, const TPlacesParIdentUTI& ARecus, uint32_t ADernierIdent,
                              TXiClientServeur<T>& ACible, TGardesUTI& AGardes, F ATraduire) {
  const auto parcours = [&](auto AFaire, auto) {
    for (std::size_t i = 0; i < ASource.size(); ++i) AFaire(uint32_t(i + 1), ASource[i]);
  };
  const auto recu = [&](uint32_t AIdent) { return ARecus(AIdent) != 0; };
  return FusionnerLignesUTI<T>(parcours, ASource.size(), ADernierIdent, ACible, AGardes, ATraduire, recu);
}

// A place's row among the received rows (ARangs, TContenuRecuUTI): this bit
// and the copy's number, or the index from 1 of the row decoded.
constexpr uint32_t MarqueCommeLaCopieUTI = 0x80000000u;

// The same over received places (ARangs): a place taken as the copy's row
// is kept as it is.
template <class T, class F>
TNumerosUTI FusionnerRangsUTI(std::vector<T>& ASource, const std::vector<uint32_t>& ARangs,
                              const TPlacesParIdentUTI& ARecus, uint32_t ADernierIdent, TXiClientServeur<T>& ACible,
                              TGardesUTI& AGardes, F ATraduire, const TPlacesParIdentUTI* ACopieParIdent) {
  const auto parcours = [&](auto AFaire, auto AGarder) {
    for (std::size_t i = 0; i < ARangs.size(); ++i) {
      const uint32_t rang = ARangs[i];
      if (rang & MarqueCommeLaCopieUTI)
        AGarder(uint32_t(i + 1), rang & ~MarqueCommeLaCopieUTI);
      else
        AFaire(uint32_t(i + 1), ASource[rang - 1]);
    }
  };
  const auto recu = [&](uint32_t AIdent) { return ARecus(AIdent) != 0; };
  return FusionnerLignesUTI<T>(parcours, ARangs.size(), ADernierIdent, ACible, AGardes, ATraduire, recu, ACopieParIdent);
}

// The copy's rows not kept (raw deletion, no reference check), in number
// order; the rows are not read.
void SupprimerNonGardesUTI(TXiClientServeur_& ATable, const TGardesUTI& AGardes) {
  std::vector<uint32_t> numeros;
  for (uint32_t n : ATable.Numeros())
    if (n >= AGardes.size() || !AGardes[n]) numeros.push_back(n);
  for (uint32_t n : numeros) ATable.TXiClientServeur_::Supprimer(n);
}

}  // namespace baseutilisateurs

bool operator==(const TypeParametresPublication& A, const TypeParametresPublication& B) {
  return A.AdresseIPEcoute == B.AdresseIPEcoute && A.PortTcpEcoute == B.PortTcpEcoute &&
         A.AdresseIPEcouteAdmin == B.AdresseIPEcouteAdmin && A.PortTcpAdmin == B.PortTcpAdmin &&
         A.Chiffre == B.Chiffre && A.Racine == B.Racine && A.AdressesIPLocale == B.AdressesIPLocale &&
         A.NomMachineLocal == B.NomMachineLocal && A.AdressePublique == B.AdressePublique &&
         A.PortTcpPublic == B.PortTcpPublic &&
         std::memcmp(&A.DateDerniereUtilisation.Valeur, &B.DateDerniereUtilisation.Valeur, sizeof(double)) == 0;
}

void TBaseXiUTI::FusionnerDepuis(TBaseXiUTI& ASource) {
  using namespace baseutilisateurs;
  TBaseXiUTI& s = ASource;
  TGardesUTI comptesGardes, utilisateursGardes, groupesGardes, serveursGardes, secondairesGardes, affectationsGardees;
  const TNumerosUTI comptes = FusionnerTableUTI(*s.FSolamir, *FSolamir, comptesGardes, [](TypeSolamir&) {});
  const TNumerosUTI utilisateurs = FusionnerTableUTI(*s.FUtilisateurs, *FUtilisateurs, utilisateursGardes,
                                                     [&](TypeUtilisateur& u) {
    u.NumeroSolamir = comptes(u.NumeroSolamir);
  });
  const TNumerosUTI groupes = FusionnerTableUTI(*s.FGroupes, *FGroupes, groupesGardes, [&](TypeGroupeUtilisateurs& g) {
    g.NumeroSolamir = comptes(g.NumeroSolamir);
  });
  const TNumerosUTI serveurs = FusionnerTableUTI(*s.FServeursDonnees, *FServeursDonnees, serveursGardes,
                                                 [](TypeServeurDonnees&) {});
  FusionnerTableUTI(*s.FServeursSecondaires, *FServeursSecondaires, secondairesGardes, [&](TypeServeurSecondaire& r) {
    r.NumeroServeurDonnees = serveurs(r.NumeroServeurDonnees);
  });
  FusionnerTableUTI(*s.FAffectations, *FAffectations, affectationsGardees, [&](TypeAffectationUtilisateur& a) {
    a.NumeroServeurDonnees = serveurs(a.NumeroServeurDonnees);
    a.NumeroGroupeUtilisateurs = groupes(a.NumeroGroupeUtilisateurs);
    a.NumeroUtilisateur = utilisateurs(a.NumeroUtilisateur);
  });
  FServeursDonnees->NumeroMonoServeur = serveurs(s.FServeursDonnees->NumeroMonoServeur);
  FGroupes->NumeroAdministration = groupes(s.FGroupes->NumeroAdministration);
  FUtilisateurs->NumeroSuperviseur = utilisateurs(s.FUtilisateurs->NumeroSuperviseur);
  FUtilisateurs->NumeroInvite = utilisateurs(s.FUtilisateurs->NumeroInvite);
  SupprimerNonGardesUTI(*FSolamir, comptesGardes);
  SupprimerNonGardesUTI(*FUtilisateurs, utilisateursGardes);
  SupprimerNonGardesUTI(*FGroupes, groupesGardes);
  SupprimerNonGardesUTI(*FServeursDonnees, serveursGardes);
  SupprimerNonGardesUTI(*FServeursSecondaires, secondairesGardes);
  SupprimerNonGardesUTI(*FAffectations, affectationsGardees);
}

// --- a received content ------------------------------------------------------------

namespace baseutilisateurs {

void ErreurReferenceLueUTI(const TXiClientServeur_* ATable, uint32_t AIdent, Ptr<IResultat>& AErreur,
                           const TClass& ALue);


// A login as the unique login index tells it from the others: the key's
// bytes for a readable login, the block's bytes for another one (two logins
// compare equal exactly when these match, ComparerLoginsChiffres). The bytes
// are those of the key the login holds (kept with it).
struct TCleLoginRecueUTI {
  std::string_view Octets;
  bool Lisible = false;
  bool operator==(const TCleLoginRecueUTI&) const = default;
};

TCleLoginRecueUTI CleLoginRecueUTI(const TCleTriLogin& ACle) {
  if (ACle.Lisible) return {std::string_view(ACle.Cle.constData(), std::size_t(ACle.Cle.size())), true};
  return {std::string_view(ACle.Bloc.constData(), std::size_t(ACle.Bloc.size())), false};
}

// The received logins by key: an open-addressing table of places (from 1),
// each slot with its key's hash, kept at most half full.
class TLoginsRecusUTI {
 public:
  // The place of the login of key ACle, or APlace taken for it when none
  // has it (then answers 0).
  uint32_t Ajouter(const TCleLoginRecueUTI& ACle, uint32_t APlace) {
    if (2 * (FNombre + 1) > FPlaces.size()) Agrandir();
    const std::size_t hache = Hacher(ACle);
    for (std::size_t i = hache & (FPlaces.size() - 1);; i = (i + 1) & (FPlaces.size() - 1)) {
      if (FPlaces[i] == 0) {
        FPlaces[i] = APlace;
        FHaches[i] = hache;
        FCles.resize(std::max<std::size_t>(FCles.size(), APlace));
        FCles[APlace - 1] = ACle;
        ++FNombre;
        return 0;
      }
      if (FHaches[i] == hache && FCles[FPlaces[i] - 1] == ACle) return FPlaces[i];
    }
  }
  uint32_t Chercher(const TCleLoginRecueUTI& ACle) const {
    if (FPlaces.empty()) return 0;
    const std::size_t hache = Hacher(ACle);
    for (std::size_t i = hache & (FPlaces.size() - 1);; i = (i + 1) & (FPlaces.size() - 1)) {
      if (FPlaces[i] == 0) return 0;
      if (FHaches[i] == hache && FCles[FPlaces[i] - 1] == ACle) return FPlaces[i];
    }
  }
  void Prevoir(std::size_t ANombre) {
    FCles.reserve(ANombre);
    while (FPlaces.size() < 2 * ANombre) Agrandir();
  }

 private:
  static std::size_t Hacher(const TCleLoginRecueUTI& ACle) {
    return std::hash<std::string_view>()(ACle.Octets) ^ std::size_t(ACle.Lisible);
  }
  void Agrandir() {
    std::vector<uint32_t> places(std::max<std::size_t>(64, 2 * FPlaces.size()), 0);
    std::vector<std::size_t> haches(places.size(), 0);
    for (std::size_t j = 0; j < FPlaces.size(); ++j) {
      if (FPlaces[j] == 0) continue;
      std::size_t i = FHaches[j] & (places.size() - 1);
      while (places[i] != 0) i = (i + 1) & (places.size() - 1);
      places[i] = FPlaces[j];
      haches[i] = FHaches[j];
    }
    FPlaces = std::move(places);
    FHaches = std::move(haches);
  }
  std::vector<uint32_t> FPlaces;
  std::vector<std::size_t> FHaches;
  std::vector<TCleLoginRecueUTI> FCles;  // by place
  std::size_t FNombre = 0;
};

// The answer that takes a row out of the reading base's way (an abandon
// reports nothing): one for every row.
const Ptr<IResultat>& AbandonPrisUTI() {
  static const Ptr<IResultat> abandon = Nouveau<TErreurAbandonLectureArticle>(QString());
  return abandon;
}

}  // namespace baseutilisateurs

struct TContenuRecuUTI::TIndex {
  baseutilisateurs::TPlacesParIdentUTI Solamir, Groupes, ServeursDonnees, ServeursSecondaires, Utilisateurs, Affectations;
  baseutilisateurs::TLoginsRecusUTI Logins;
  // The users' and assignments' places: the index from 1 of the row decoded,
  // or MarqueCommeLaCopieUTI and the copy's number.
  std::vector<uint32_t> RangsUtilisateurs, RangsAffectations;
  // The copy's numbers by ident (ComparerA), for the read and the merge.
  baseutilisateurs::TPlacesParIdentUTI CopieUtilisateurs, CopieAffectations;
  // The idents of the copy's rows the users and assignments refer to, by number.
  std::vector<uint32_t> IdentsSolamirCopie, IdentsUtilisateursCopie, IdentsGroupesCopie, IdentsServeursCopie;
  // By the copy's user number: the place of the received row taken as that
  // row (0: none). Their logins are the copy's, which differ from each other
  // (its unique index): only the users decoded are filed in Logins, and
  // checked against these at the end (Terminer).
  std::vector<uint32_t> PlacesCopie;
  std::size_t CommeLaCopie = 0;
  // A row the read into a base would have refused or reported.
  bool Ecart = false;
  uint32_t DernierIdentSolamir = 0, DernierIdentGroupes = 0, DernierIdentServeursDonnees = 0,
           DernierIdentServeursSecondaires = 0, DernierIdentUtilisateurs = 0, DernierIdentAffectations = 0;
};

TContenuRecuUTI::TContenuRecuUTI() : FIndex(std::make_unique<TIndex>()) {}
TContenuRecuUTI::~TContenuRecuUTI() = default;

uint32_t TContenuRecuUTI::PlaceServeurDonnees(uint32_t AIdent) const { return FIndex->ServeursDonnees(AIdent); }
uint32_t TContenuRecuUTI::PlaceGroupe(uint32_t AIdent) const { return FIndex->Groupes(AIdent); }
uint32_t TContenuRecuUTI::PlaceUtilisateur(uint32_t AIdent) const { return FIndex->Utilisateurs(AIdent); }
uint32_t TContenuRecuUTI::PlaceSolamir(uint32_t AIdent) const { return FIndex->Solamir(AIdent); }
uint32_t TContenuRecuUTI::PlaceServeurSecondaire(uint32_t AIdent) const { return FIndex->ServeursSecondaires(AIdent); }

uint32_t TContenuRecuUTI::PlaceUtilisateurParLogin(const QString& ALogin) const {
  TypeLoginChiffre cherche;
  DefinirLoginRecherche(cherche, ALogin);
  const TIndex& i = *FIndex;
  uint32_t place = i.Logins.Chercher(baseutilisateurs::CleLoginRecueUTI(CleTriLogin(cherche)));
  // Else a row taken as the copy's.
  if (place == 0 && FCopie)
    if (const uint32_t numero = FCopie->Utilisateurs()->ChercherParCleLogin(cherche); numero < i.PlacesCopie.size())
      place = i.PlacesCopie[numero];
  if (place == 0) return 0;
  // As the table's search: the login found must read as the text, case aside.
  QString texte = Trim(ALogin);
  QString clair;
  const bool egal = TryDechiffrerValeur(Utilisateur(place).LoginUtilisateur.FValeurChiffree, clair) &&
                    ValeursEnClairEgales(clair, texte, ModeComparaisonSansCasse);
  EffacerTexteClair(clair);
  EffacerTexteClair(texte);
  return egal ? place : 0;
}

const TypeUtilisateur& TContenuRecuUTI::Utilisateur(uint32_t APlace) const {
  const uint32_t rang = FIndex->RangsUtilisateurs[APlace - 1];
  if (rang & baseutilisateurs::MarqueCommeLaCopieUTI)
    return FCopie->Utilisateurs()->Lire(rang & ~baseutilisateurs::MarqueCommeLaCopieUTI);
  return Utilisateurs[rang - 1];
}

const TypeAffectationUtilisateur& TContenuRecuUTI::Affectation(uint32_t APlace) const {
  const uint32_t rang = FIndex->RangsAffectations[APlace - 1];
  if (rang & baseutilisateurs::MarqueCommeLaCopieUTI)
    return FCopie->Affectations()->Lire(rang & ~baseutilisateurs::MarqueCommeLaCopieUTI);
  return Affectations[rang - 1];
}

std::size_t TContenuRecuUTI::NombreUtilisateurs() const { return FIndex->RangsUtilisateurs.size(); }
std::size_t TContenuRecuUTI::NombreAffectations() const { return FIndex->RangsAffectations.size(); }
std::size_t TContenuRecuUTI::NombreCommeLaCopie() const { return FIndex->CommeLaCopie; }

namespace baseutilisateurs {

// The idents of ATable's rows by number (0 where none), and, with
// AParIdent, its numbers by ident.
template <class T>
std::vector<uint32_t> IdentsParNumeroUTI(const TXiClientServeur<T>& ATable, TPlacesParIdentUTI* AParIdent = nullptr) {
  std::vector<uint32_t> idents(std::size_t(ATable.NombreArticles()) + std::size_t(ATable.NombreTrous()) + 1, 0);
  for (uint32_t n : ATable.Numeros()) {
    const uint32_t ident = ATable.Lire(n).Ident;
    if (n >= idents.size()) idents.resize(std::size_t(n) + 1, 0);
    idents[n] = ident;
    if (AParIdent) AParIdent->Ajouter(ident, n);
  }
  return idents;
}

}  // namespace baseutilisateurs

void TContenuRecuUTI::ComparerA(const TBaseXiUTI& ACopie) {
  using namespace baseutilisateurs;
  TIndex& i = *FIndex;
  FCopie = &ACopie;
  i.CopieUtilisateurs = {};
  i.CopieAffectations = {};
  i.IdentsSolamirCopie = IdentsParNumeroUTI(*ACopie.Solamir());
  i.IdentsUtilisateursCopie = IdentsParNumeroUTI(*ACopie.Utilisateurs(), &i.CopieUtilisateurs);
  i.PlacesCopie.assign(i.IdentsUtilisateursCopie.size(), 0);
  i.IdentsGroupesCopie = IdentsParNumeroUTI(*ACopie.Groupes());
  i.IdentsServeursCopie = IdentsParNumeroUTI(*ACopie.ServeursDonnees());
  TXiAffectationUtilisateur& affectations = *ACopie.Affectations();
  for (uint32_t n : affectations.Numeros()) i.CopieAffectations.Ajouter(affectations.Lire(n).Ident, n);
}

uint32_t TContenuRecuUTI::IdentReference(TXiClientServeur_* ATable, uint32_t AIdent, Ptr<IResultat>& AErreur,
                                         const TClass& ALue) const {
  const TIndex& i = *FIndex;
  const baseutilisateurs::TPlacesParIdentUTI* places =
      !FBase                                                      ? nullptr
      : ATable == FBase->Solamir()                                ? &i.Solamir
      : ATable == FBase->Groupes()                                ? &i.Groupes
      : ATable == FBase->ServeursDonnees()                        ? &i.ServeursDonnees
      : ATable == FBase->ServeursSecondaires()                    ? &i.ServeursSecondaires
      : ATable == FBase->Utilisateurs()                           ? &i.Utilisateurs
      : ATable == static_cast<TXiClientServeur_*>(FBase->Affectations()) ? &i.Affectations
                                                                  : nullptr;
  if (places && (*places)(AIdent) != 0) return AIdent;
  baseutilisateurs::ErreurReferenceLueUTI(ATable, AIdent, AErreur, ALue);
  FIndex->Ecart = true;
  return 0;
}

template <class T>
struct TContenuRecuUTI::TTable {
  std::vector<T>* Lignes;
  baseutilisateurs::TPlacesParIdentUTI* Places;
  uint32_t* Dernier;
  std::vector<uint32_t>* Rangs = nullptr;  // the places, when some may be the copy's rows
  // The place the next row takes.
  uint32_t ProchainePlace() const { return uint32_t((Rangs ? Rangs->size() : Lignes->size()) + 1); }
  // The last row of Lignes at the next place.
  void Placer() const {
    if (Rangs) Rangs->push_back(uint32_t(Lignes->size()));
  }
};

template <class T>
TContenuRecuUTI::TTable<T> TContenuRecuUTI::Table() {
  TIndex& i = *FIndex;
  if constexpr (std::is_same_v<T, TypeSolamir>) {
    return {&Solamir, &i.Solamir, &i.DernierIdentSolamir};
  } else if constexpr (std::is_same_v<T, TypeGroupeUtilisateurs>) {
    return {&Groupes, &i.Groupes, &i.DernierIdentGroupes};
  } else if constexpr (std::is_same_v<T, TypeServeurDonnees>) {
    return {&ServeursDonnees, &i.ServeursDonnees, &i.DernierIdentServeursDonnees};
  } else if constexpr (std::is_same_v<T, TypeServeurSecondaire>) {
    return {&ServeursSecondaires, &i.ServeursSecondaires, &i.DernierIdentServeursSecondaires};
  } else if constexpr (std::is_same_v<T, TypeUtilisateur>) {
    return {&Utilisateurs, &i.Utilisateurs, &i.DernierIdentUtilisateurs, &i.RangsUtilisateurs};
  } else {
    static_assert(std::is_same_v<T, TypeAffectationUtilisateur>);
    return {&Affectations, &i.Affectations, &i.DernierIdentAffectations, &i.RangsAffectations};
  }
}

// A row the read into a base refuses or reports: ident 0 or the last one,
// an ident or a login already held.
template <class T>
bool TContenuRecuUTI::Admettre(const T& ARecord, const TTable<T>& ATable, uint32_t APlace) {
  using namespace baseutilisateurs;
  const uint32_t ident = ARecord.Ident;
  if (ident == 0 || ident == std::numeric_limits<uint32_t>::max()) return false;
  if (!ATable.Places->Ajouter(ident, APlace)) return false;
  if constexpr (std::is_same_v<T, TypeUtilisateur>) {
    if (FIndex->Logins.Ajouter(CleLoginRecueUTI(CleTriLogin(ARecord.LoginUtilisateur)), APlace) != 0) return false;
  }
  *ATable.Dernier = std::max(*ATable.Dernier, ident);
  return true;
}

template <class T>
void TContenuRecuUTI::Prendre(T& ARecord, Ptr<IResultat>& AErreur) {
  using namespace baseutilisateurs;
  if (AErreur && Supports<IAbandonLectureArticle>(AErreur)) return;
  TIndex& i = *FIndex;
  const TTable<T> table = Table<T>();
  // A row the read into a base refuses or reports (an error of its
  // conversion too): the content is incomplete from here (the read goes on
  // to its end, every row dropped, so that a stream that does not read
  // raises as it would) and the stream is read into a base instead (Complet).
  const auto ecart = [&] {
    i.Ecart = true;
    AErreur = AbandonPrisUTI();
  };
  if (i.Ecart || AErreur) return ecart();
  if (!Admettre(ARecord, table, table.ProchainePlace())) return ecart();
  table.Lignes->push_back(std::move(ARecord));
  table.Placer();
  AErreur = AbandonPrisUTI();
}

template <class T, class F>
bool TContenuRecuUTI::PrendreConverti(F&& AConvertir) {
  TIndex& i = *FIndex;
  if (i.Ecart) return false;
  const TTable<T> table = Table<T>();
  const uint32_t place = table.ProchainePlace();
  T& ligne = table.Lignes->emplace_back();
  Ptr<IResultat> erreur;
  AConvertir(ligne, erreur);
  // A login received as the copy holds it takes the copy's block and key
  // (no key made or copied for it, the block's bytes shared): the copy's row
  // of the same ident first, else the copy's logins met in order.
  if constexpr (std::is_same_v<T, TypeUtilisateur>) {
    TypeLoginChiffre& login = ligne.LoginUtilisateur;
    const uint32_t numero = FCopie && !login.FValeurChiffree.isEmpty() ? i.CopieUtilisateurs(ligne.Ident) : 0;
    const TypeLoginChiffre* copie = numero ? &FCopie->Utilisateurs()->Lire(numero).LoginUtilisateur : nullptr;
    if (copie && copie->FValeurChiffree == login.FValeurChiffree) {
      CleTriLogin(*copie);  // kept over the copy's block
      login.FCleTri = copie->FCleTri;
      login.FValeurChiffree = login.FCleTri->Bloc;
    } else if (TPlageClesLogins* plage = TPlageClesLogins::Courante()) {
      plage->PartagerAvec(login);
    }
  }
  if (!erreur && Admettre(ligne, table, place)) {
    table.Placer();
    return true;
  }
  table.Lignes->pop_back();
  // An abandon drops the row, as the read into a base does.
  if (erreur && Supports<IAbandonLectureArticle>(erreur)) return true;
  i.Ecart = true;
  return false;
}

void TContenuRecuUTI::Ecarter() { FIndex->Ecart = true; }

bool TContenuRecuUTI::Complet() const { return !FIndex->Ecart; }

void TContenuRecuUTI::Prevoir(const TBaseXiUTI& ABase) {
  Solamir.reserve(std::size_t(ABase.Solamir()->NombreArticles()));
  Groupes.reserve(std::size_t(ABase.Groupes()->NombreArticles()));
  ServeursDonnees.reserve(std::size_t(ABase.ServeursDonnees()->NombreArticles()));
  ServeursSecondaires.reserve(std::size_t(ABase.ServeursSecondaires()->NombreArticles()));
  Utilisateurs.reserve(std::size_t(ABase.Utilisateurs()->NombreArticles()));
  Affectations.reserve(std::size_t(ABase.Affectations()->NombreArticles()));
  FIndex->Logins.Prevoir(Utilisateurs.capacity());
}

void TContenuRecuUTI::Terminer(const TBaseXiUTI& ABase) {
  TIndex& i = *FIndex;
  // A user decoded with the login of a copy's row taken: a login held twice.
  if (FCopie && !i.Ecart && Utilisateurs.size() != i.RangsUtilisateurs.size())
    for (const TypeUtilisateur& u : Utilisateurs)
      if (const uint32_t numero = FCopie->Utilisateurs()->ChercherParCleLogin(u.LoginUtilisateur);
          numero < i.PlacesCopie.size() && i.PlacesCopie[numero] != 0) {
        i.Ecart = true;
        break;
      }
  DernierIdentSolamir = std::max(i.DernierIdentSolamir, ABase.Solamir()->DernierIdent());
  DernierIdentGroupes = std::max(i.DernierIdentGroupes, ABase.Groupes()->DernierIdent());
  DernierIdentServeursDonnees = std::max(i.DernierIdentServeursDonnees, ABase.ServeursDonnees()->DernierIdent());
  DernierIdentServeursSecondaires =
      std::max(i.DernierIdentServeursSecondaires, ABase.ServeursSecondaires()->DernierIdent());
  DernierIdentUtilisateurs = std::max(i.DernierIdentUtilisateurs, ABase.Utilisateurs()->DernierIdent());
  DernierIdentAffectations = std::max(i.DernierIdentAffectations, ABase.Affectations()->DernierIdent());
}

void TBaseXiUTI::SetContenuRecu(TContenuRecuUTI* AContenu) {
  FContenuRecu = AContenu;
  if (AContenu) AContenu->FBase = this;
}

void TBaseXiUTI::FusionnerDepuis(TContenuRecuUTI& AContenu) {
  using namespace baseutilisateurs;
  TContenuRecuUTI& c = AContenu;
  const TContenuRecuUTI::TIndex& index = *c.FIndex;
  // The rows taken as the copy's are those of this base, unchanged since.
  if (c.FCopie && c.FCopie != this) throw Exception(BaseUtilisateurs_RS_ContenuAutreCopie());
  const bool copie = c.FCopie == this;
  TGardesUTI comptesGardes, utilisateursGardes, groupesGardes, serveursGardes, secondairesGardes, affectationsGardees;
  // The references are idents: each turned into its row's place, then into
  // the number that row got here.
  const TNumerosUTI comptes = FusionnerRecusUTI(c.Solamir, index.Solamir, c.DernierIdentSolamir, *FSolamir, comptesGardes,
                                                [](TypeSolamir&) {});
  const auto compte = [&](uint32_t AIdent) { return AIdent == 0 ? 0 : comptes(c.PlaceSolamir(AIdent)); };
  const TNumerosUTI utilisateurs = FusionnerRangsUTI(c.Utilisateurs, index.RangsUtilisateurs, index.Utilisateurs, c.DernierIdentUtilisateurs,
                                                     *FUtilisateurs, utilisateursGardes, [&](TypeUtilisateur& u) {
    u.NumeroSolamir = compte(u.NumeroSolamir);
  }, copie ? &index.CopieUtilisateurs : nullptr);
  const TNumerosUTI groupes = FusionnerRecusUTI(c.Groupes, index.Groupes, c.DernierIdentGroupes, *FGroupes, groupesGardes,
                                                [&](TypeGroupeUtilisateurs& g) { g.NumeroSolamir = compte(g.NumeroSolamir); });
  const TNumerosUTI serveurs = FusionnerRecusUTI(c.ServeursDonnees, index.ServeursDonnees, c.DernierIdentServeursDonnees, *FServeursDonnees,
                                                 serveursGardes, [](TypeServeurDonnees&) {});
  const auto serveur = [&](uint32_t AIdent) { return AIdent == 0 ? 0 : serveurs(c.PlaceServeurDonnees(AIdent)); };
  FusionnerRecusUTI(c.ServeursSecondaires, index.ServeursSecondaires, c.DernierIdentServeursSecondaires, *FServeursSecondaires, secondairesGardes,
                    [&](TypeServeurSecondaire& r) { r.NumeroServeurDonnees = serveur(r.NumeroServeurDonnees); });
  const auto groupe = [&](uint32_t AIdent) { return AIdent == 0 ? 0 : groupes(c.PlaceGroupe(AIdent)); };
  const auto utilisateur = [&](uint32_t AIdent) { return AIdent == 0 ? 0 : utilisateurs(c.PlaceUtilisateur(AIdent)); };
  FusionnerRangsUTI(c.Affectations, index.RangsAffectations, index.Affectations, c.DernierIdentAffectations, *FAffectations,
                    affectationsGardees, [&](TypeAffectationUtilisateur& a) {
    a.NumeroServeurDonnees = serveur(a.NumeroServeurDonnees);
    a.NumeroGroupeUtilisateurs = groupe(a.NumeroGroupeUtilisateurs);
    a.NumeroUtilisateur = utilisateur(a.NumeroUtilisateur);
  }, copie ? &index.CopieAffectations : nullptr);
  FServeursDonnees->NumeroMonoServeur = serveur(c.IdentMonoServeur);
  FGroupes->NumeroAdministration = groupe(c.IdentAdministration);
  FUtilisateurs->NumeroSuperviseur = utilisateur(c.IdentSuperviseur);
  FUtilisateurs->NumeroInvite = utilisateur(c.IdentInvite);
  SupprimerNonGardesUTI(*FSolamir, comptesGardes);
  SupprimerNonGardesUTI(*FUtilisateurs, utilisateursGardes);
  SupprimerNonGardesUTI(*FGroupes, groupesGardes);
  SupprimerNonGardesUTI(*FServeursDonnees, serveursGardes);
  SupprimerNonGardesUTI(*FServeursSecondaires, secondairesGardes);
  SupprimerNonGardesUTI(*FAffectations, affectationsGardees);
}

// --- the persisted tables ------------------------------------------------------------

// The stored layouts the received content compares in place (below).
struct TypeUtilisateurStockee;
struct TypeAffectationUtilisateurStockee;

// A persisted table of the users base; it keeps the in-memory users base to
// reach the other tables when it turns numbers into idents and back.
template <class T, class N>
class TNetXiBaseUtilisateursType : public TNetXiTransType<T, N> {
  using TParentUTI = TNetXiTransType<T, N>;
  KS_CLASSE(TNetXiBaseUtilisateursType, TParentUTI)
 public:
  using TNetXiTransType<T, N>::TNetXiTransType;
  TBaseXiUTI* BaseUTI() const { return static_cast<TBaseXiUTI*>(this->BaseXi()); }
  // While the base reads into a received content, a row read is given to it
  // (TContenuRecuUTI::Prendre) once converted.
  void ConvertirEnArticle(const void* AEnregistrement, void* ARecord, Ptr<IResultat>& AErreur,
                          TypeActionNetXi AAction) override {
    // Straight into the row given (no spare row made for nothing).
    if (ARecord)
      this->ConvertirEnArticleType(*static_cast<const N*>(AEnregistrement), *static_cast<T*>(ARecord), AErreur, AAction);
    else
      TParentUTI::ConvertirEnArticle(AEnregistrement, ARecord, AErreur, AAction);
    TBaseXiUTI* base = BaseUTI();
    TContenuRecuUTI* recu = base ? base->ContenuRecu() : nullptr;
    if (recu && ARecord && this->Table() && AAction == TypeActionNetXi::Creation)
      recu->Prendre(*static_cast<T*>(ARecord), AErreur);
  }
  // The change published, then the base saved (TNetBaseUTI::EnregistrerApresChangement).
  void NotifierOperation(TypeActionNetXi AAction, uint32_t ANumero) override {
    TNetXiTransType<T, N>::NotifierOperation(AAction, ANumero);
    if (auto* base = dynamic_cast<TNetBaseUTI*>(this->BaseTrans())) base->EnregistrerApresChangement();
  }
  // While the base reads into a received content, a table in the current
  // layout reads its block straight into the content's vector
  // (TNetXi::LireDonneesDirectes): each stored record converted at the end
  // of the vector, no row of the base made and given back. The older
  // layouts (read-only), a read with converters, a formatter not over a
  // memory image, and a block with anything but regular rows are read the
  // ordinary way (through ConvertirEnArticle and Prendre above).
  void LireDonnees(IFormatter* AFormateur, Ptr<IResultat>& AErreur) override {
    TBaseXiUTI* base = BaseUTI();
    TContenuRecuUTI* recu = base ? base->ContenuRecu() : nullptr;
    if (recu && this->Table() && !this->LectureSeule() && !this->Convertisseurs() && recu->Complet()) {
      TPreneurUTI preneur{*this, *recu};
      if (this->LireDonneesDirectes(AFormateur, AErreur, preneur)) return;
    }
    TParentUTI::LireDonnees(AFormateur, AErreur);
  }

 private:
  struct TPreneurUTI final : TNetXi::TPreneurEnregistrements {
    TNetXiBaseUtilisateursType& Table;
    TContenuRecuUTI& Recu;
    TPreneurUTI(TNetXiBaseUtilisateursType& ATable, TContenuRecuUTI& ARecu) : Table(ATable), Recu(ARecu) {}
    bool Prendre(const void* AEnregistrement) override {
      return Recu.PrendreConverti<T>([&](T& ALigne, Ptr<IResultat>& AErreur) {
        Table.ConvertirEnArticleType(*static_cast<const N*>(AEnregistrement), ALigne, AErreur, TypeActionNetXi::Creation);
      });
    }
    // The users and assignments in their current layout, compared with the
    // copy's rows before they are decoded.
    int64_t PrendreEnPlace(const uint8_t* ADebut, const uint8_t* AFin) override {
      if constexpr (std::is_same_v<N, TypeUtilisateurStockee>)
        return Recu.UtilisateurEnPlace(ADebut, AFin);
      else if constexpr (std::is_same_v<N, TypeAffectationUtilisateurStockee>)
        return Recu.AffectationEnPlace(ADebut, AFin);
      else
        return 0;
    }
    void AvantRelecture() override { Recu.Ecarter(); }
  };
};

// The accounts in their stored form (Synchronise is not stored), copied
// field by field as the planning's table of the same accounts copies them.
using TNetSolamirUTIType = TNetXiBaseUtilisateursType<TypeSolamir, TypeNetSolamir>;

class TNetSolamirUTI : public TNetSolamirUTIType {
  KS_CLASSE(TNetSolamirUTI, TNetSolamirUTIType)
 public:
  using TNetSolamirUTIType::TNetSolamirUTIType;
  void ConvertirEnArticleType(const TypeNetSolamir& AEnregistrement, TypeSolamir& ARecord, Ptr<IResultat>& AErreur,
                              TypeActionNetXi) override {
    TGestionNetTableSolamir::DeserialiserArticle(AEnregistrement, ARecord, AErreur, false);
  }
  void ConvertirEnEnregistrementType(const TypeSolamir& ARecord, TypeNetSolamir& AEnregistrement,
                                     Ptr<IResultat>& AErreur, uint32_t ANumero, bool ACommande) override {
    TGestionNetTableSolamir::SerialiserArticle(ARecord, AEnregistrement, AErreur, ANumero, ACommande);
  }
};

namespace baseutilisateurs {

// The reading's error of a reference to AIdent, which no row of ATable
// carries, titled with the table being read (ALue) and detailed with the
// referenced one.
void ErreurReferenceLueUTI(const TXiClientServeur_* ATable, uint32_t AIdent, Ptr<IResultat>& AErreur,
                           const TClass& ALue) {
  const Ptr<IResultat> detail = Nouveau<TErreur>(Format(BaseUtilisateurs_RS_DetailIdent(),
                                                        Format(BaseUtilisateurs_RS_ArticleInexistant(), ATable->ClassName()),
                                                        int32_t(AIdent)));
  AjouterErreurFormat(detail.get(), AErreur, BaseUtilisateurs_RS_ConversionDeserialisationTable(), ALue.ClassName());
}

// A reference read from its stored ident into ABase's table ATable: an ident
// no row of ATable carries is the reading's error (ErreurReferenceLueUTI);
// the field is then 0. While ABase reads into a received content, the
// rows are those received so far and the field keeps the ident.
uint32_t NumeroDepuisIdentUTI(const TBaseXiUTI& ABase, TXiClientServeur_* ATable, uint32_t AIdent,
                              Ptr<IResultat>& AErreur, const TClass& ALue) {
  if (const TContenuRecuUTI* recu = ABase.ContenuRecu()) return recu->IdentReference(ATable, AIdent, AErreur, ALue);
  const uint32_t numero = ATable->NumeroDepuisIdent(AIdent);
  if (numero == 0) ErreurReferenceLueUTI(ATable, AIdent, AErreur, ALue);
  return numero;
}

// A required reference written as its ident: a number no row has is the
// writing's error, the ident 0.
uint32_t IdentDepuisNumeroUTI(TXiClientServeur_* ATable, uint32_t ANumero, Ptr<IResultat>& AErreur) {
  const uint32_t ident = ANumero != 0 && ATable->ArticleExiste(ANumero) ? ATable->IdentDepuisNumero(ANumero) : 0;
  if (ident == 0 && !AErreur)
    AErreur = Nouveau<TErreur>(Format(BaseUtilisateurs_RS_ConversionSerialisation(), ATable->ClassName(), ANumero));
  return ident;
}

// A row whose required reference names no row cannot stand: AReferences
// (the errors of its references, NumeroDepuisIdentUTI) become the row's
// rejection, said with the reading's errors, the row left out of the base
// (never kept with the reference 0). Nothing when AReferences is empty.
void RejeterSurReferencesUTI(const Ptr<IResultat>& AReferences, Ptr<IResultat>& AErreur) {
  if (!AReferences) return;
  const Ptr<IResultat> rejet = Nouveau<TErreurRejetLectureArticle>(AReferences->GetMessage());
  if (AErreur) rejet->AjouterResultat(AErreur.get());
  for (const Ptr<IResultat>& r : AReferences->GetResultats()) rejet->AjouterResultat(r.get());
  AErreur = rejet;
}

// AMessage as the reading's error (the first) or one more of its errors.
void AjouterErreurUTI(Ptr<IResultat>& AErreur, const QString& AMessage) {
  Ptr<IResultat> erreur = Nouveau<TErreur>(AMessage);
  if (!AErreur)
    AErreur = erreur;
  else
    AErreur->AjouterResultat(erreur.get());
}

// Whether the data being read are of a version below ASeuil (an empty
// version: current data).
bool DonneesAvantUTI(const TypeVersion& AVersionDonnees, const TypeVersion& ASeuil) {
  return !AVersionDonnees.Numeros.empty() && TypeVersion::Comparer(AVersionDonnees, ASeuil) < 0;
}

}  // namespace baseutilisateurs

// --- the column tables of the stored layouts ------------------------------------------

// What the rows of one record's conversion read (model/colonnes/ColonnesDeclarees.h):
// the users base, the descriptor converting it, and the errors of the
// required references read so far, which the row RejetSurReferencesUTI makes
// the row's rejection.
struct TContexteUTI {
  TBaseXiUTI* Base = nullptr;
  const TNetXi* Descripteur = nullptr;
  mutable Ptr<IResultat> References{};
};

namespace baseutilisateurs {

// A reference stored as its ident, into the table T of the users base (an
// accessor of TBaseXiUTI); L: the in-memory table being read, which the
// reading's errors name. Optional (the account of a group or a user): 0
// stands for none both ways, an ident no row carries is the reading's error
// and the field 0. Required (a secondary server's data server, an
// assignment's three): the errors wait in the context for
// RejetSurReferencesUTI, which leaves the row out. Written: a number no row
// has is the writing's error, the ident 0.
template <auto MN, auto MX, auto T, class L, bool Obligatoire>
struct TLigneReferenceUTI : TLigneAvecColonne<MN, TSansColonneSQL> {
  template <class N, class X>
  void Lire(const TContexteUTI& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    const uint32_t ident = AEnregistrement.*MN;
    TBaseXiUTI& base = *AContexte.Base;
    if constexpr (Obligatoire)
      ARecord.*MX = NumeroDepuisIdentUTI(base, (base.*T)(), ident, AContexte.References, L::Class());
    else
      ARecord.*MX = ident == 0 ? 0 : NumeroDepuisIdentUTI(base, (base.*T)(), ident, AErreur, L::Class());
  }
  template <class N, class X>
  void Ecrire(const TContexteUTI& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
    const uint32_t numero = ARecord.*MX;
    AEnregistrement.*MN = !Obligatoire && numero == 0 ? 0 : IdentDepuisNumeroUTI((AContexte.Base->*T)(), numero, AErreur);
  }
};
template <auto MN, auto MX, auto T, class L>
TLigneReferenceUTI<MN, MX, T, L, false> ReferenceOptionnelleUTI() {
  return {};
}
template <auto MN, auto MX, auto T, class L>
TLigneReferenceUTI<MN, MX, T, L, true> ReferenceObligatoireUTI() {
  return {};
}

// The required references read so far: the row's rejection when one names no row.
template <class N, class X>
void RejeterReferencesLuesUTI(const TContexteUTI& AContexte, const N&, X&, Ptr<IResultat>& AErreur) {
  RejeterSurReferencesUTI(AContexte.References, AErreur);
  AContexte.References = nullptr;
}
template <class N, class X>
TLigneParticuliere<&RejeterReferencesLuesUTI<N, X>, nullptr> RejetSurReferencesUTI() {
  return {};
}

}  // namespace baseutilisateurs

// A current layout of the users base declared by its column table: D gives
// static const auto& Colonnes() (rows over TContexteUTI). Reading runs the
// rows, then D's ApresLectureArticle; writing clears the stored record and
// runs the rows.
template <class D, class X, class N>
class TNetXiUTIColonnes : public TNetXiBaseUtilisateursType<X, N> {
  using TBaseColonnesUTI = TNetXiBaseUtilisateursType<X, N>;
  KS_CLASSE(TNetXiUTIColonnes, TBaseColonnesUTI)
 public:
  using TBaseColonnesUTI::TBaseColonnesUTI;
  using TypeRecordStocke = X;
  using TypeEnregistrementStocke = N;
  void ConvertirEnArticleType(const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur,
                              TypeActionNetXi) override {
    const TContexteUTI contexte{this->BaseUTI(), this};
    D::Colonnes().Lire(contexte, AEnregistrement, ARecord, AErreur);
    static_cast<D*>(this)->ApresLectureArticle(AEnregistrement, ARecord, AErreur);
  }
  void ConvertirEnEnregistrementType(const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur, uint32_t,
                                     bool) override {
    AEnregistrement = N{};
    const TContexteUTI contexte{this->BaseUTI(), this};
    D::Colonnes().Ecrire(contexte, ARecord, AEnregistrement, AErreur);
  }
  void ApresLectureArticle(const N&, X&, Ptr<IResultat>&) {}
};

// An older layout A of the current descriptor C, read by name
// (TLectureAncienneStockee): the fields A shares with C's stored record (same
// name, same type) are copied into one; D names the fields of A it reads
// itself (ChampsDifferents) and the current fields it fills from them
// (ChampsCompletes, in Completer; false: the row is not read, AErreur says
// why); C's rows of the fields thus known read the result, then D's
// ApresLectureArticle. Read only, never written: asked to write, it answers
// the writing's error (a base read in it is written in the current layout).
template <class D, class C, class A>
class TNetXiUTIAncien : public TNetXiBaseUtilisateursType<typename C::TypeRecordStocke, A> {
  using TRecordAncienUTI = typename C::TypeRecordStocke;
  using TCourantUTI = typename C::TypeEnregistrementStocke;
  using TBaseAncienUTI = TNetXiBaseUtilisateursType<TRecordAncienUTI, A>;
  KS_CLASSE(TNetXiUTIAncien, TBaseAncienUTI)
 public:
  using TBaseAncienUTI::TBaseAncienUTI;
  bool LectureSeule() const override { return true; }
  void ConvertirEnArticleType(const A& AAncien, TRecordAncienUTI& ARecord, Ptr<IResultat>& AErreur,
                              TypeActionNetXi) override {
    static const TLectureAncienneStockee plan(TypeInfo<A>(), TypeInfo<TCourantUTI>(), D::ChampsDifferents(),
                                              D::ChampsCompletes());
    static const std::vector<bool> actives = C::Colonnes().LignesActives(plan.ChampsConnus());
    TCourantUTI courant{};
    plan.Copier(&AAncien, &courant);
    if (!static_cast<D*>(this)->Completer(AAncien, courant, AErreur)) return;
    const TContexteUTI contexte{this->BaseUTI(), this};
    C::Colonnes().LireActives(contexte, courant, ARecord, AErreur, actives);
    static_cast<D*>(this)->ApresLectureArticle(AAncien, ARecord, AErreur);
  }
  void ConvertirEnEnregistrementType(const TRecordAncienUTI&, A&, Ptr<IResultat>& AErreur, uint32_t, bool) override {
    AErreur = Nouveau<TErreur>(Format(BaseUtilisateurs_RS_ConversionSerialisation(), this->NomDonnee(), 0));
  }
  static QStringList ChampsDifferents() { return {}; }
  static QStringList ChampsCompletes() { return {}; }
  bool Completer(const A&, TCourantUTI&, Ptr<IResultat>&) { return true; }
  void ApresLectureArticle(const A&, TRecordAncienUTI&, Ptr<IResultat>&) {}
};

// The stored data server: two reserved blocks of ten Integers between the
// base file and the publication (written 0, skipped on reading); neither the
// state nor the logged-user counts are stored.
// Ten reserved Integers, element after element.
struct TypeDixEntiersReserves {
  int32_t E0, E1, E2, E3, E4, E5, E6, E7, E8, E9;
};
KS_TYPE_RECORD(TypeDixEntiersReserves, E0, E1, E2, E3, E4, E5, E6, E7, E8, E9)

struct TypeServeurDonneesStockee {
  uint32_t Ident;
  QString GUID;
  QString NomSysteme;
  QString NomPublie;
  QString FichierBase;
  TypeDixEntiersReserves Reserve1;
  TypeDixEntiersReserves Reserve2;
  TypeParametresPublication ParametresPublication;
};
KS_TYPE_RECORD(TypeServeurDonneesStockee, Ident, GUID, NomSysteme, NomPublie, FichierBase, Reserve1, Reserve2,
               ParametresPublication)

class TNetServeurDonnees
    : public TNetXiUTIColonnes<TNetServeurDonnees, TypeServeurDonnees, TypeServeurDonneesStockee> {
  using TBaseServeurDonnees = TNetXiUTIColonnes<TNetServeurDonnees, TypeServeurDonnees, TypeServeurDonneesStockee>;
  KS_CLASSE(TNetServeurDonnees, TBaseServeurDonnees)
 public:
  using TBaseServeurDonnees::TBaseServeurDonnees;
  static const auto& Colonnes() {
    using N = TypeServeurDonneesStockee;
    using X = TypeServeurDonnees;
    static const auto colonnes = ColonnesStockees<X, N>(
        SansSQL(), Vide(), Ident<&N::Ident, &X::Ident>(), Copie<&N::GUID, &X::GUID>(),
        Copie<&N::NomSysteme, &X::NomSysteme>(), Copie<&N::NomPublie, &X::NomPublie>(),
        Copie<&N::FichierBase, &X::FichierBase>(), Copie<&N::ParametresPublication, &X::ParametresPublication>(),
        FixeLu<&X::Synchronise>(true));
    return colonnes;
  }
};

// The stored secondary server: its data server by ident (required); the
// state is not stored.
struct TypeServeurSecondaireStockee {
  uint32_t Ident;
  QString GUID;
  QString NomPublie;
  TypeGenreServeurSecondaire Genre;
  uint32_t IdentServeurDonnees;
  TypeParametresPublication ParametresPublication;
};
KS_TYPE_RECORD(TypeServeurSecondaireStockee, Ident, GUID, NomPublie, Genre, IdentServeurDonnees, ParametresPublication)

// Its data server is required: a secondary server of no data server is left out, said.
class TNetServeurSecondaire
    : public TNetXiUTIColonnes<TNetServeurSecondaire, TypeServeurSecondaire, TypeServeurSecondaireStockee> {
  using TBaseServeurSecondaire =
      TNetXiUTIColonnes<TNetServeurSecondaire, TypeServeurSecondaire, TypeServeurSecondaireStockee>;
  KS_CLASSE(TNetServeurSecondaire, TBaseServeurSecondaire)
 public:
  using TBaseServeurSecondaire::TBaseServeurSecondaire;
  static const auto& Colonnes() {
    using namespace baseutilisateurs;
    using N = TypeServeurSecondaireStockee;
    using X = TypeServeurSecondaire;
    static const auto colonnes = ColonnesStockees<X, N>(
        SansSQL(), Vide(), Ident<&N::Ident, &X::Ident>(), Copie<&N::GUID, &X::GUID>(),
        Copie<&N::NomPublie, &X::NomPublie>(), Copie<&N::Genre, &X::Genre>(),
        ReferenceObligatoireUTI<&N::IdentServeurDonnees, &X::NumeroServeurDonnees, &TBaseXiUTI::ServeursDonnees,
                                TXiServeurSecondaire>(),
        RejetSurReferencesUTI<N, X>(), Copie<&N::ParametresPublication, &X::ParametresPublication>(),
        FixeLu<&X::Synchronise>(true));
    return colonnes;
  }
};

namespace baseutilisateurs {

// A user's login read from an older layout: the hexadecimal text of the
// older 68-byte block, deciphered by the older routine, trimmed and
// enciphered again (mode 1). A text that is not such a block is the
// reading's error; the login is then empty.
TypeLoginChiffre LoginDepuisFormeAncienneUTI(const QString& AHexa, uint32_t AIdent, Ptr<IResultat>& AErreur) {
  const QByteArray bloc = QByteArray::fromHex(AHexa.toLatin1());
  TypeLoginChiffre login;
  bool lu = false;
  try {
    lu = bloc.toHex().toUpper() == AHexa.toLatin1().toUpper() && login.DepuisFormeV1(bloc);
  } catch (const Exception&) {
    lu = false;  // no cipher to encipher it again
  }
  if (!lu) {
    AjouterErreurUTI(AErreur, Format(BaseUtilisateurs_RS_ConversionDeserialisation(),
                                          TXiUtilisateur::Class().ClassName(), int32_t(AIdent)));
    return TypeLoginChiffre{};
  }
  return login;
}

// A user's password read from an older layout: the hexadecimal text of the
// older 28-byte block, turned into the current record (mode 1, as the older
// form compared). A text that is not such a block is the reading's error;
// the user then has no password, nor when the older password was empty.
TypeMotDePasseChiffre MotDePasseDepuisFormeAncienneUTI(const QString& AHexa, uint32_t AIdent, Ptr<IResultat>& AErreur) {
  const QByteArray bloc = QByteArray::fromHex(AHexa.toLatin1());
  TypeMotDePasseChiffre motDePasse;
  bool lu = false;
  try {
    lu = bloc.toHex().toUpper() == AHexa.toLatin1().toUpper() && motDePasse.DepuisFormeV1(bloc);
  } catch (const Exception&) {
    lu = false;  // no cipher to encipher it again
  }
  if (!lu) {
    AjouterErreurUTI(AErreur, Format(BaseUtilisateurs_RS_ConversionDeserialisation(),
                                          TXiUtilisateur::Class().ClassName(), int32_t(AIdent)));
    return TypeMotDePasseChiffre{};
  }
  // An empty older password is no password (no login matches it).
  QString clair = motDePasse.GetValeurEnClair();
  const bool vide = clair.isEmpty();
  EffacerTexteClair(clair);
  if (vide) return TypeMotDePasseChiffre{};
  return motDePasse;
}

}  // namespace baseutilisateurs

// The stored user: the fields in their stored order, the login and password
// as their enciphered records (the block as a byte array, then the mode on
// 32 bits), the online-service account by ident (0: none); Synchronise is
// not stored. TContenuRecuUTI::UtilisateurEnPlace reads these fields in this
// order where they lie: a field added, moved or retyped here changes it too.
struct TypeUtilisateurStockee {
  uint32_t Ident;
  uint8_t GenreUtilisateur;
  QString Civilite;
  QString Nom;
  QString Prenom;
  TypeLoginChiffre LoginUtilisateur;
  TypeMotDePasseChiffre MotDePasse;
  bool MDPModifiable;
  bool AdminPotentiel;
  QString Email;
  QString NumTelephoneFixe;
  QString NumTelephonePortable;
  QString IdentifiantLDAP;
  QString IdentifiantCAS;
  uint32_t IdentSolamir;
};
KS_TYPE_RECORD(TypeUtilisateurStockee, Ident, GenreUtilisateur, Civilite, Nom, Prenom, LoginUtilisateur, MotDePasse,
               MDPModifiable, AdminPotentiel, Email, NumTelephoneFixe, NumTelephonePortable, IdentifiantLDAP,
               IdentifiantCAS, IdentSolamir)

namespace baseutilisateurs {

// A stored record's bytes read where they lie against expected values, in
// the plain binary layout (TImageRecordBinaire: fixed values little-endian,
// a text or a block as its count on 32 bits then its bytes, texts in
// UTF-8). Each step answers false at the first value that differs or at
// bytes that do not read; nothing is made.
class TLectureEnPlaceUTI {
 public:
  TLectureEnPlaceUTI(const uint8_t* ADebut, const uint8_t* AFin) : FDebut(ADebut), FPosition(ADebut), FFin(AFin) {}
  bool Cardinal(uint32_t& AValeur) {
    if (FFin - FPosition < 4) return false;
    std::memcpy(&AValeur, FPosition, 4);
    FPosition += 4;
    return true;
  }
  bool CardinalEgal(uint32_t ACardinal) {
    uint32_t valeur = 0;
    return Cardinal(valeur) && valeur == ACardinal;
  }
  bool Octet(uint8_t AOctet) {
    if (FPosition == FFin || *FPosition != AOctet) return false;
    ++FPosition;
    return true;
  }
  // A boolean is an enumeration: its ordinal on 32 bits, 0 or 1.
  bool Booleen(bool AValeur) { return CardinalEgal(AValeur ? 1u : 0u); }
  bool Texte(const QString& ATexte) {
    int32_t n = 0;
    if (!Compte(n) || !Utf8EgalA(FPosition, n, ATexte)) return false;
    FPosition += n;
    return true;
  }
  bool Bloc(const QByteArray& ABloc) {
    int32_t n = 0;
    if (!Compte(n) || n != ABloc.size() || (n > 0 && std::memcmp(FPosition, ABloc.constData(), std::size_t(n)) != 0))
      return false;
    FPosition += n;
    return true;
  }
  // An enciphered value: its block, then its mode.
  template <class V>
  bool Chiffre(const V& AValeur) {
    return Bloc(AValeur.FValeurChiffree) && CardinalEgal(AValeur.FModeComparaison);
  }
  int64_t Lus() const { return FPosition - FDebut; }

 private:
  bool Compte(int32_t& ANombre) {
    if (FFin - FPosition < 4) return false;
    std::memcpy(&ANombre, FPosition, 4);
    if (ANombre < 0 || ANombre > FFin - FPosition - 4) return false;
    FPosition += 4;
    return true;
  }
  const uint8_t* FDebut;
  const uint8_t* FPosition;
  const uint8_t* FFin;
};

// The ident of the copy's row ANumero (0 for 0) among its idents by number
// AIdents; false when the copy has no such row.
bool IdentCopieUTI(const std::vector<uint32_t>& AIdents, uint32_t ANumero, uint32_t& AIdent) {
  AIdent = ANumero < AIdents.size() ? AIdents[ANumero] : 0;
  return ANumero == 0 || AIdent != 0;
}

// The stored record's ident, read first by ALecture, and the number of the
// copy's row of that ident among ACopieParIdent; 0 when there is none (the
// record is then decoded).
uint32_t NumeroCopieEnPlaceUTI(TLectureEnPlaceUTI& ALecture, const TPlacesParIdentUTI& ACopieParIdent, uint32_t& AIdent) {
  if (!ALecture.Cardinal(AIdent) || AIdent == 0 || AIdent == std::numeric_limits<uint32_t>::max()) return 0;
  return ACopieParIdent(AIdent);
}

// A record found equal to the copy's row ANumero taken at the next place of
// ARangs, with the check a row taken passes (Admettre: its ident once among
// AParIdent, else the content is set aside, AEcart, and -1); the bytes read.
int64_t PrendreCommeLaCopieUTI(TPlacesParIdentUTI& AParIdent, std::vector<uint32_t>& ARangs, uint32_t& ADernierIdent,
                               bool& AEcart, std::size_t& ACommeLaCopie, uint32_t AIdent, uint32_t ANumero,
                               const TLectureEnPlaceUTI& ALecture) {
  if (!AParIdent.Ajouter(AIdent, uint32_t(ARangs.size() + 1))) {
    AEcart = true;
    return -1;
  }
  ADernierIdent = std::max(ADernierIdent, AIdent);
  ARangs.push_back(MarqueCommeLaCopieUTI | ANumero);
  ++ACommeLaCopie;
  return ALecture.Lus();
}

}  // namespace baseutilisateurs

// The fields of TypeUtilisateurStockee in its order, against the copy's row.
int64_t TContenuRecuUTI::UtilisateurEnPlace(const uint8_t* ADebut, const uint8_t* AFin) {
  using namespace baseutilisateurs;
  TIndex& i = *FIndex;
  if (!FCopie || i.Ecart) return 0;
  TLectureEnPlaceUTI l(ADebut, AFin);
  uint32_t ident = 0;
  const uint32_t numero = NumeroCopieEnPlaceUTI(l, i.CopieUtilisateurs, ident);
  if (numero == 0) return 0;
  const TypeUtilisateur& c = FCopie->Utilisateurs()->Lire(numero);
  uint32_t identSolamir = 0;
  // A row read is synchronised: the copy's row must be too.
  if (!c.Synchronise || !IdentCopieUTI(i.IdentsSolamirCopie, c.NumeroSolamir, identSolamir)) return 0;
  if (!(l.Octet(c.GenreUtilisateur) && l.Texte(c.Civilite) && l.Texte(c.Nom) && l.Texte(c.Prenom) &&
        l.Chiffre(c.LoginUtilisateur) && l.Chiffre(c.MotDePasse) && l.Booleen(c.MDPModifiable) &&
        l.Booleen(c.AdminPotentiel) && l.Texte(c.Email) && l.Texte(c.NumTelephoneFixe) &&
        l.Texte(c.NumTelephonePortable) && l.Texte(c.IdentifiantLDAP) && l.Texte(c.IdentifiantCAS) &&
        l.CardinalEgal(identSolamir)))
    return 0;
  // The account must have been received (else the conversion's error).
  if (identSolamir != 0 && i.Solamir(identSolamir) == 0) return 0;
  // Its login is the copy's (see PlacesCopie).
  const uint32_t place = uint32_t(i.RangsUtilisateurs.size() + 1);
  const int64_t lus = PrendreCommeLaCopieUTI(i.Utilisateurs, i.RangsUtilisateurs, i.DernierIdentUtilisateurs, i.Ecart,
                                             i.CommeLaCopie, ident, numero, l);
  if (lus > 0) i.PlacesCopie[numero] = place;
  return lus;
}

class TNetUtilisateur : public TNetXiUTIColonnes<TNetUtilisateur, TypeUtilisateur, TypeUtilisateurStockee> {
  using TBaseUtilisateur = TNetXiUTIColonnes<TNetUtilisateur, TypeUtilisateur, TypeUtilisateurStockee>;
  KS_CLASSE(TNetUtilisateur, TBaseUtilisateur)
 public:
  using TBaseUtilisateur::TBaseUtilisateur;
  // Every field set (the row is not cleared first).
  static const auto& Colonnes() {
    using namespace baseutilisateurs;
    using N = TypeUtilisateurStockee;
    using X = TypeUtilisateur;
    static const auto colonnes = ColonnesStockees<X, N>(
        SansSQL(), Ident<&N::Ident, &X::Ident>(), Copie<&N::GenreUtilisateur, &X::GenreUtilisateur>(),
        Copie<&N::Civilite, &X::Civilite>(), Copie<&N::Nom, &X::Nom>(), Copie<&N::Prenom, &X::Prenom>(),
        Copie<&N::LoginUtilisateur, &X::LoginUtilisateur>(), Copie<&N::MotDePasse, &X::MotDePasse>(),
        Copie<&N::MDPModifiable, &X::MDPModifiable>(), Copie<&N::AdminPotentiel, &X::AdminPotentiel>(),
        Copie<&N::Email, &X::Email>(), Copie<&N::NumTelephoneFixe, &X::NumTelephoneFixe>(),
        Copie<&N::NumTelephonePortable, &X::NumTelephonePortable>(),
        Copie<&N::IdentifiantLDAP, &X::IdentifiantLDAP>(), Copie<&N::IdentifiantCAS, &X::IdentifiantCAS>(),
        ReferenceOptionnelleUTI<&N::IdentSolamir, &X::NumeroSolamir, &TBaseXiUTI::Solamir, TXiUtilisateur>(),
        FixeLu<&X::Synchronise>(true));
    return colonnes;
  }
};

// The older layouts of the users, read by name: the login and the password
// as the hexadecimal text of their older blocks, converted (mode 1); what a
// layout lacks is read empty (no account: none).
template <class D, class A>
class TNetUtilisateurAncienUTI : public TNetXiUTIAncien<D, TNetUtilisateur, A> {
  using TBaseUtilisateurAncien = TNetXiUTIAncien<D, TNetUtilisateur, A>;
  KS_CLASSE(TNetUtilisateurAncienUTI, TBaseUtilisateurAncien)
 public:
  using TBaseUtilisateurAncien::TBaseUtilisateurAncien;
  static QStringList ChampsDifferents() { return {QStringLiteral("LoginUtilisateur"), QStringLiteral("MotDePasse")}; }
  bool Completer(const A& AAncien, TypeUtilisateurStockee& ACourant, Ptr<IResultat>& AErreur) {
    using namespace baseutilisateurs;
    ACourant.LoginUtilisateur = LoginDepuisFormeAncienneUTI(AAncien.LoginUtilisateur, AAncien.Ident, AErreur);
    ACourant.MotDePasse = MotDePasseDepuisFormeAncienneUTI(AAncien.MotDePasse, AAncien.Ident, AErreur);
    return true;
  }
};

// Users written before 3.0.3: the current fields, the login and the
// password as the hexadecimal text of their older blocks.
struct TypeUtilisateurAvant_3_0_3 {
  uint32_t Ident;
  uint8_t GenreUtilisateur;
  QString Civilite;
  QString Nom;
  QString Prenom;
  QString LoginUtilisateur;
  QString MotDePasse;
  bool MDPModifiable;
  bool AdminPotentiel;
  QString Email;
  QString NumTelephoneFixe;
  QString NumTelephonePortable;
  QString IdentifiantLDAP;
  QString IdentifiantCAS;
  uint32_t IdentSolamir;
};
KS_TYPE_RECORD(TypeUtilisateurAvant_3_0_3, Ident, GenreUtilisateur, Civilite, Nom, Prenom, LoginUtilisateur,
               MotDePasse, MDPModifiable, AdminPotentiel, Email, NumTelephoneFixe, NumTelephonePortable,
               IdentifiantLDAP, IdentifiantCAS, IdentSolamir)

class TNetUtilisateurAvant_3_0_3
    : public TNetUtilisateurAncienUTI<TNetUtilisateurAvant_3_0_3, TypeUtilisateurAvant_3_0_3> {
  using TBaseAvant_3_0_3 = TNetUtilisateurAncienUTI<TNetUtilisateurAvant_3_0_3, TypeUtilisateurAvant_3_0_3>;
  KS_CLASSE(TNetUtilisateurAvant_3_0_3, TBaseAvant_3_0_3)
 public:
  using TBaseAvant_3_0_3::TBaseAvant_3_0_3;
  static QStringList ChampsCompletes() { return {QStringLiteral("LoginUtilisateur"), QStringLiteral("MotDePasse")}; }
};

// Users written before 3.0.2: no title, first name, telephones nor CAS
// identifier (read empty).
struct TypeUtilisateurAvant_3_0_2 {
  uint32_t Ident;
  uint8_t GenreUtilisateur;
  QString Nom;
  QString LoginUtilisateur;
  QString MotDePasse;
  bool MDPModifiable;
  bool AdminPotentiel;
  QString Email;
  QString IdentifiantLDAP;
  uint32_t IdentSolamir;
};
KS_TYPE_RECORD(TypeUtilisateurAvant_3_0_2, Ident, GenreUtilisateur, Nom, LoginUtilisateur, MotDePasse, MDPModifiable,
               AdminPotentiel, Email, IdentifiantLDAP, IdentSolamir)

class TNetUtilisateurAvant_3_0_2
    : public TNetUtilisateurAncienUTI<TNetUtilisateurAvant_3_0_2, TypeUtilisateurAvant_3_0_2> {
  using TBaseAvant_3_0_2 = TNetUtilisateurAncienUTI<TNetUtilisateurAvant_3_0_2, TypeUtilisateurAvant_3_0_2>;
  KS_CLASSE(TNetUtilisateurAvant_3_0_2, TBaseAvant_3_0_2)
 public:
  using TBaseAvant_3_0_2::TBaseAvant_3_0_2;
  static QStringList ChampsCompletes() {
    return TNetUtilisateurAvant_3_0_3::ChampsCompletes() +
           QStringList{QStringLiteral("Civilite"), QStringLiteral("Prenom"), QStringLiteral("NumTelephoneFixe"),
                       QStringLiteral("NumTelephonePortable"), QStringLiteral("IdentifiantCAS")};
  }
};

// Users written before 3.0.1: as before 3.0.2 without the account (none).
struct TypeUtilisateurAvant_3_0_1 {
  uint32_t Ident;
  uint8_t GenreUtilisateur;
  QString Nom;
  QString LoginUtilisateur;
  QString MotDePasse;
  bool MDPModifiable;
  bool AdminPotentiel;
  QString Email;
  QString IdentifiantLDAP;
};
KS_TYPE_RECORD(TypeUtilisateurAvant_3_0_1, Ident, GenreUtilisateur, Nom, LoginUtilisateur, MotDePasse, MDPModifiable,
               AdminPotentiel, Email, IdentifiantLDAP)

class TNetUtilisateurAvant_3_0_1
    : public TNetUtilisateurAncienUTI<TNetUtilisateurAvant_3_0_1, TypeUtilisateurAvant_3_0_1> {
  using TBaseAvant_3_0_1 = TNetUtilisateurAncienUTI<TNetUtilisateurAvant_3_0_1, TypeUtilisateurAvant_3_0_1>;
  KS_CLASSE(TNetUtilisateurAvant_3_0_1, TBaseAvant_3_0_1)
 public:
  using TBaseAvant_3_0_1::TBaseAvant_3_0_1;
  static QStringList ChampsCompletes() {
    return TNetUtilisateurAvant_3_0_2::ChampsCompletes() + QStringList{QStringLiteral("IdentSolamir")};
  }
};

// --- groups ------------------------------------------------------------------------

// A profile whose kind is none of the four, or whose stored rights are not a
// set (32 bytes, or none), is reported as the reading's error; its row is
// kept as stored (written back unchanged) and grants nothing (DroitsUtilisateur.h).
// The stored group (Synchronise is not stored): the level on 32 bits, the
// connection allowed and the rights per kind of business client (the
// planning's own, then the school-life clients), the account by ident.
struct TypeGroupeUtilisateursStockee {
  uint32_t Ident;
  QString Nom;
  uint32_t Autorisations;
  bool ConnexionZOL;
  bool ConnexionVieScolaire;
  TByteDynArray DroitsZOL;
  TByteDynArray DroitsVieScolaire;
  bool DeconnexionAuto;
  uint32_t DelaiDeconnexion;
  uint32_t IdentSolamir;
};
KS_TYPE_RECORD(TypeGroupeUtilisateursStockee, Ident, Nom, Autorisations, ConnexionZOL, ConnexionVieScolaire, DroitsZOL,
               DroitsVieScolaire, DeconnexionAuto, DelaiDeconnexion, IdentSolamir)

namespace baseutilisateurs {

// The level read (a value beyond a byte stays beyond the four kinds).
uint8_t AutorisationsLues(uint32_t AValeur) { return AValeur > 0xFF ? 0xFF : uint8_t(AValeur); }
// The level written (on 32 bits).
uint32_t AutorisationsEcrites(uint8_t AValeur) { return AValeur; }

// The group's checks once read: a kind none of the four or rights that are
// not a set are the reading's error.
void VerifierGroupeLu(const TypeGroupeUtilisateurs& ARecord, Ptr<IResultat>& AErreur) {
  if ((!GenreAutorisationConnu(ARecord.Autorisations) || !OctetsDroitsLisibles(ARecord.Droits) ||
       !OctetsDroitsLisibles(ARecord.DroitsVieScolaire)) &&
      !AErreur)
    AErreur = Nouveau<TErreur>(
        Format(BaseUtilisateurs_RS_ConversionDeserialisation(), TXiGroupeUtilisateurs::Class().ClassName(), ARecord.Ident));
}

// The timetable products (kinds 2 and 4) connect their groups with the
// planning's own clients; the others with the school-life clients.
bool ProduitEmploiDuTempsUTI(uint8_t AProduit) {
  return AProduit == uint8_t(TypeProduitQuarnSolvane::PQS_KS) || AProduit == 2;
}

}  // namespace baseutilisateurs

class TNetGroupeUtilisateurs
    : public TNetXiUTIColonnes<TNetGroupeUtilisateurs, TypeGroupeUtilisateurs, TypeGroupeUtilisateursStockee> {
  using TBaseGroupe = TNetXiUTIColonnes<TNetGroupeUtilisateurs, TypeGroupeUtilisateurs, TypeGroupeUtilisateursStockee>;
  KS_CLASSE(TNetGroupeUtilisateurs, TBaseGroupe)
 public:
  using TBaseGroupe::TBaseGroupe;
  static const auto& Colonnes() {
    using namespace baseutilisateurs;
    using N = TypeGroupeUtilisateursStockee;
    using X = TypeGroupeUtilisateurs;
    static const auto colonnes = ColonnesStockees<X, N>(
        SansSQL(), Vide(), Ident<&N::Ident, &X::Ident>(), Copie<&N::Nom, &X::Nom>(),
        Conversion<&N::Autorisations, &X::Autorisations, &AutorisationsLues, &AutorisationsEcrites>(),
        Element<&N::ConnexionZOL, &X::ConnexionAutorisee, 0>(),
        Element<&N::ConnexionVieScolaire, &X::ConnexionAutorisee, 1>(), Copie<&N::DroitsZOL, &X::Droits>(),
        Copie<&N::DroitsVieScolaire, &X::DroitsVieScolaire>(), Copie<&N::DeconnexionAuto, &X::DeconnexionAuto>(),
        Copie<&N::DelaiDeconnexion, &X::DelaiDeconnexion>(),
        ReferenceOptionnelleUTI<&N::IdentSolamir, &X::NumeroSolamir, &TBaseXiUTI::Solamir, TXiGroupeUtilisateurs>(),
        FixeLu<&X::Synchronise>(true));
    return colonnes;
  }
  void ApresLectureArticle(const TypeGroupeUtilisateursStockee&, TypeGroupeUtilisateurs& ARecord,
                           Ptr<IResultat>& AErreur) {
    baseutilisateurs::VerifierGroupeLu(ARecord, AErreur);
  }
};

// The older layouts of the groups, read by name. The connection allowed:
// both kinds of business client for an administration group, else the kind
// of the product's clients (ProduitPrincipal); the rights as the layout
// gives them (Completer's ADroits: its one array, or its two).
template <class D, class A>
class TNetGroupeUtilisateursAncienUTI : public TNetXiUTIAncien<D, TNetGroupeUtilisateurs, A> {
  using TBaseGroupeAncien = TNetXiUTIAncien<D, TNetGroupeUtilisateurs, A>;
  KS_CLASSE(TNetGroupeUtilisateursAncienUTI, TBaseGroupeAncien)
 public:
  using TBaseGroupeAncien::TBaseGroupeAncien;
  static QStringList ChampsCompletes() {
    return {QStringLiteral("ConnexionZOL"), QStringLiteral("ConnexionVieScolaire"), QStringLiteral("DroitsZOL"),
            QStringLiteral("DroitsVieScolaire")};
  }
  void ApresLectureArticle(const A&, TypeGroupeUtilisateurs& ARecord, Ptr<IResultat>& AErreur) {
    baseutilisateurs::VerifierGroupeLu(ARecord, AErreur);
  }

 protected:
  // The product whose clients the groups of an older file served.
  uint8_t Produit() {
    TNetBaseUTI* base = dynamic_cast<TNetBaseUTI*>(this->BaseTrans());
    return base ? base->ProduitPrincipal() : uint8_t(TypeProduitQuarnSolvane::PQS_KS);
  }
  bool Administration(const A& AAncien) { return baseutilisateurs::AutorisationsLues(AAncien.Autorisations) == GA_Admin; }
  // The connections allowed of the group AAncien.
  void CompleterConnexions(const A& AAncien, TypeGroupeUtilisateursStockee& ACourant) {
    const bool emploiDuTemps = baseutilisateurs::ProduitEmploiDuTempsUTI(Produit());
    const bool admin = Administration(AAncien);
    ACourant.ConnexionZOL = admin || emploiDuTemps;
    ACourant.ConnexionVieScolaire = admin || !emploiDuTemps;
  }
  // The one array of rights of a layout before 3.0.2: none for an
  // administration group, else the rights of the product's clients.
  void CompleterDroitsUniques(const A& AAncien, TypeGroupeUtilisateursStockee& ACourant) {
    CompleterConnexions(AAncien, ACourant);
    if (Administration(AAncien)) return;
    (baseutilisateurs::ProduitEmploiDuTempsUTI(Produit()) ? ACourant.DroitsZOL : ACourant.DroitsVieScolaire) =
        AAncien.Droits;
  }
};

// Groups written before 4.0.0: a first array of rights, then after the
// account a second one.
struct TypeGroupeUtilisateursAvant_4_0_0 {
  uint32_t Ident;
  QString Nom;
  uint32_t Autorisations;
  TByteDynArray Droits1;
  bool DeconnexionAuto;
  uint32_t DelaiDeconnexion;
  uint32_t IdentSolamir;
  TByteDynArray Droits2;
};
KS_TYPE_RECORD(TypeGroupeUtilisateursAvant_4_0_0, Ident, Nom, Autorisations, Droits1, DeconnexionAuto,
               DelaiDeconnexion, IdentSolamir, Droits2)

class TNetGroupeUtilisateursAvant_4_0_0
    : public TNetGroupeUtilisateursAncienUTI<TNetGroupeUtilisateursAvant_4_0_0, TypeGroupeUtilisateursAvant_4_0_0> {
  using TBaseAvant_4_0_0 =
      TNetGroupeUtilisateursAncienUTI<TNetGroupeUtilisateursAvant_4_0_0, TypeGroupeUtilisateursAvant_4_0_0>;
  KS_CLASSE(TNetGroupeUtilisateursAvant_4_0_0, TBaseAvant_4_0_0)
 public:
  using TBaseAvant_4_0_0::TBaseAvant_4_0_0;
  static QStringList ChampsDifferents() { return {QStringLiteral("Droits1"), QStringLiteral("Droits2")}; }
  // The planning product's own file: the first array is its clients'
  // rights, the second is dropped; another product's: the first array is the
  // school-life clients', the second the planning's clients'.
  bool Completer(const TypeGroupeUtilisateursAvant_4_0_0& AAncien, TypeGroupeUtilisateursStockee& ACourant,
                 Ptr<IResultat>&) {
    CompleterConnexions(AAncien, ACourant);
    if (Produit() == uint8_t(TypeProduitQuarnSolvane::PQS_KS)) {
      ACourant.DroitsZOL = AAncien.Droits1;
    } else {
      ACourant.DroitsVieScolaire = AAncien.Droits1;
      ACourant.DroitsZOL = AAncien.Droits2;
    }
    return true;
  }
};

// Groups written before 3.0.2: one array of rights.
struct TypeGroupeUtilisateursAvant_3_0_2 {
  uint32_t Ident;
  QString Nom;
  uint32_t Autorisations;
  TByteDynArray Droits;
  bool DeconnexionAuto;
  uint32_t DelaiDeconnexion;
  uint32_t IdentSolamir;
};
KS_TYPE_RECORD(TypeGroupeUtilisateursAvant_3_0_2, Ident, Nom, Autorisations, Droits, DeconnexionAuto, DelaiDeconnexion,
               IdentSolamir)

class TNetGroupeUtilisateursAvant_3_0_2
    : public TNetGroupeUtilisateursAncienUTI<TNetGroupeUtilisateursAvant_3_0_2, TypeGroupeUtilisateursAvant_3_0_2> {
  using TBaseAvant_3_0_2 =
      TNetGroupeUtilisateursAncienUTI<TNetGroupeUtilisateursAvant_3_0_2, TypeGroupeUtilisateursAvant_3_0_2>;
  KS_CLASSE(TNetGroupeUtilisateursAvant_3_0_2, TBaseAvant_3_0_2)
 public:
  using TBaseAvant_3_0_2::TBaseAvant_3_0_2;
  static QStringList ChampsDifferents() { return {QStringLiteral("Droits")}; }
  bool Completer(const TypeGroupeUtilisateursAvant_3_0_2& AAncien, TypeGroupeUtilisateursStockee& ACourant,
                 Ptr<IResultat>&) {
    CompleterDroitsUniques(AAncien, ACourant);
    return true;
  }
};

// Groups written before 3.0.1: as before 3.0.2 without the account (none).
struct TypeGroupeUtilisateursAvant_3_0_1 {
  uint32_t Ident;
  QString Nom;
  uint32_t Autorisations;
  TByteDynArray Droits;
  bool DeconnexionAuto;
  uint32_t DelaiDeconnexion;
};
KS_TYPE_RECORD(TypeGroupeUtilisateursAvant_3_0_1, Ident, Nom, Autorisations, Droits, DeconnexionAuto, DelaiDeconnexion)

class TNetGroupeUtilisateursAvant_3_0_1
    : public TNetGroupeUtilisateursAncienUTI<TNetGroupeUtilisateursAvant_3_0_1, TypeGroupeUtilisateursAvant_3_0_1> {
  using TBaseAvant_3_0_1 =
      TNetGroupeUtilisateursAncienUTI<TNetGroupeUtilisateursAvant_3_0_1, TypeGroupeUtilisateursAvant_3_0_1>;
  KS_CLASSE(TNetGroupeUtilisateursAvant_3_0_1, TBaseAvant_3_0_1)
 public:
  using TBaseAvant_3_0_1::TBaseAvant_3_0_1;
  static QStringList ChampsDifferents() { return {QStringLiteral("Droits")}; }
  static QStringList ChampsCompletes() {
    return TNetGroupeUtilisateursAvant_3_0_2::ChampsCompletes() + QStringList{QStringLiteral("IdentSolamir")};
  }
  bool Completer(const TypeGroupeUtilisateursAvant_3_0_1& AAncien, TypeGroupeUtilisateursStockee& ACourant,
                 Ptr<IResultat>&) {
    CompleterDroitsUniques(AAncien, ACourant);
    return true;
  }
};

// --- assignments -------------------------------------------------------------------

// The stored assignment: server, user, group, each by ident (stored order;
// TContenuRecuUTI::AffectationEnPlace reads them in this order too).
struct TypeAffectationUtilisateurStockee {
  uint32_t Ident;
  uint32_t IdentServeurDonnees;
  uint32_t IdentUtilisateur;
  uint32_t IdentGroupeUtilisateurs;
};
KS_TYPE_RECORD(TypeAffectationUtilisateurStockee, Ident, IdentServeurDonnees, IdentUtilisateur, IdentGroupeUtilisateurs)

// The fields of TypeAffectationUtilisateurStockee in its order, against the
// copy's row (its references by the idents of the copy's rows).
int64_t TContenuRecuUTI::AffectationEnPlace(const uint8_t* ADebut, const uint8_t* AFin) {
  using namespace baseutilisateurs;
  TIndex& i = *FIndex;
  if (!FCopie || i.Ecart) return 0;
  TLectureEnPlaceUTI l(ADebut, AFin);
  uint32_t ident = 0;
  const uint32_t numero = NumeroCopieEnPlaceUTI(l, i.CopieAffectations, ident);
  if (numero == 0) return 0;
  const TypeAffectationUtilisateur& c = FCopie->Affectations()->Lire(numero);
  uint32_t serveur = 0, utilisateur = 0, groupe = 0;
  if (!c.Synchronise || !IdentCopieUTI(i.IdentsServeursCopie, c.NumeroServeurDonnees, serveur) ||
      !IdentCopieUTI(i.IdentsUtilisateursCopie, c.NumeroUtilisateur, utilisateur) ||
      !IdentCopieUTI(i.IdentsGroupesCopie, c.NumeroGroupeUtilisateurs, groupe))
    return 0;
  if (!(l.CardinalEgal(serveur) && l.CardinalEgal(utilisateur) && l.CardinalEgal(groupe))) return 0;
  // The three rows must have been received (else the conversion's errors).
  if (i.ServeursDonnees(serveur) == 0 || i.Utilisateurs(utilisateur) == 0 || i.Groupes(groupe) == 0) return 0;
  return PrendreCommeLaCopieUTI(i.Affectations, i.RangsAffectations, i.DernierIdentAffectations, i.Ecart, i.CommeLaCopie,
                                ident, numero, l);
}

// The three are required: an assignment that names a row no table holds (a
// user an older file lost) is left out, said.
class TNetAffectationUtilisateur
    : public TNetXiUTIColonnes<TNetAffectationUtilisateur, TypeAffectationUtilisateur, TypeAffectationUtilisateurStockee> {
  using TBaseAffectation =
      TNetXiUTIColonnes<TNetAffectationUtilisateur, TypeAffectationUtilisateur, TypeAffectationUtilisateurStockee>;
  KS_CLASSE(TNetAffectationUtilisateur, TBaseAffectation)
 public:
  using TBaseAffectation::TBaseAffectation;
  static const auto& Colonnes() {
    using namespace baseutilisateurs;
    using N = TypeAffectationUtilisateurStockee;
    using X = TypeAffectationUtilisateur;
    using L = TXiAffectationUtilisateur;
    static const auto colonnes = ColonnesStockees<X, N>(
        SansSQL(), Vide(), Ident<&N::Ident, &X::Ident>(), FixeLu<&X::Synchronise>(true),
        ReferenceObligatoireUTI<&N::IdentServeurDonnees, &X::NumeroServeurDonnees, &TBaseXiUTI::ServeursDonnees, L>(),
        ReferenceObligatoireUTI<&N::IdentUtilisateur, &X::NumeroUtilisateur, &TBaseXiUTI::Utilisateurs, L>(),
        ReferenceObligatoireUTI<&N::IdentGroupeUtilisateurs, &X::NumeroGroupeUtilisateurs, &TBaseXiUTI::Groupes, L>(),
        RejetSurReferencesUTI<N, X>());
    return colonnes;
  }
};

// Assignments written before 4: the first ident names a former server
// profile, translated into the data server made from it
// (NomConversionProfilServeurEnServeurDonnees). Without that conversion the
// row is skipped. Read, never written.
class TNetAffectationUtilisateurAvant_4
    : public TNetXiUTIAncien<TNetAffectationUtilisateurAvant_4, TNetAffectationUtilisateur,
                             TypeAffectationUtilisateurStockee> {
  using TBaseAffectationAvant_4 =
      TNetXiUTIAncien<TNetAffectationUtilisateurAvant_4, TNetAffectationUtilisateur, TypeAffectationUtilisateurStockee>;
  KS_CLASSE(TNetAffectationUtilisateurAvant_4, TBaseAffectationAvant_4)
 public:
  using TBaseAffectationAvant_4::TBaseAffectationAvant_4;
  bool Completer(const TypeAffectationUtilisateurStockee& AAncien, TypeAffectationUtilisateurStockee& ACourant,
                 Ptr<IResultat>& AErreur) {
    const QString conversion = QString::fromLatin1(NomConversionProfilServeurEnServeurDonnees);
    TDictionnaireConvertisseurs* convertisseurs = Convertisseurs();
    if (!convertisseurs || !convertisseurs->ContainsKey(conversion)) {
      AErreur = Nouveau<TErreurAbandonLectureArticle>(QString());
      return false;
    }
    ACourant.IdentServeurDonnees = convertisseurs->Translater(conversion, AAncien.IdentServeurDonnees);
    return true;
  }
};

// --- former server profiles ---------------------------------------------------------

// A server profile, as files before 4 stored it (read, never written): each
// becomes a data server.
struct TypeProfilServeurAvant_4 {
  uint32_t Ident;
  QString Nom;
  QString PortTcpEcoute;
  QString BaseAssociee;
  QString PosteHote;
  uint32_t AdresseHote;  // an IPv4 address, not used
  TypeDixEntiersReserves Reserve1;
  TypeDixEntiersReserves Reserve2;
  bool Iconifier;
  bool DemarrerEnService;
};
KS_TYPE_RECORD(TypeProfilServeurAvant_4, Ident, Nom, PortTcpEcoute, BaseAssociee, PosteHote, AdresseHote, Reserve1,
               Reserve2, Iconifier, DemarrerEnService)

// Over no table: reading a profile creates the data server made from it
// (its name as system and published name, a new GUID drawn again while one
// row holds it, its port and host name as publication) and adds the pair
// (profile ident, data-server ident) to the conversion. A data server that
// cannot be created leaves the pair out.
class TNetProfilServeurAvant_4 : public TNetXiBaseUtilisateursType<TypeServeurDonnees, TypeProfilServeurAvant_4> {
  using TParentProfilUTI = TNetXiBaseUtilisateursType<TypeServeurDonnees, TypeProfilServeurAvant_4>;
  KS_CLASSE(TNetProfilServeurAvant_4, TParentProfilUTI)
 public:
  using TParentProfilUTI::TParentProfilUTI;
  bool LectureSeule() const override { return true; }
  void ConvertirEnArticleType(const TypeProfilServeurAvant_4& e, TypeServeurDonnees&, Ptr<IResultat>& AErreur,
                              TypeActionNetXi) override {
    TXiServeurDonnees& serveurs = *BaseUTI()->ServeursDonnees();
    TypeServeurDonnees ligne{};
    ligne.Synchronise = true;
    ligne.NomSysteme = e.Nom;
    ligne.NomPublie = e.Nom;
    do {
      ligne.GUID = TQSFactoryGUID::CreateGUID();
    } while (serveurs.ChercherParGUID(ligne.GUID) != 0);
    ligne.ParametresPublication.PortTcpEcoute = e.PortTcpEcoute;
    ligne.ParametresPublication.NomMachineLocal = e.PosteHote;
    try {
      if (serveurs.DernierIdent() == std::numeric_limits<uint32_t>::max() - 1) throw Exception(NomDonnee());
      ligne.Ident = serveurs.DernierIdent() + 1;
      if (serveurs.TXiClientServeur_::Creer(&ligne) == 0) throw Exception(NomDonnee());
      serveurs.SetDernierIdent(ligne.Ident);
      if (TDictionnaireConvertisseurs* convertisseurs = Convertisseurs())
        convertisseurs->AjouterTranslation(QString::fromLatin1(NomConversionProfilServeurEnServeurDonnees), e.Ident,
                                           ligne.Ident);
    } catch (const Exception&) {
      baseutilisateurs::AjouterErreurUTI(AErreur, Format(BaseUtilisateurs_RS_ConversionDeserialisation(), NomDonnee(),
                                            int32_t(e.Ident)));
    }
  }
  void ConvertirEnEnregistrementType(const TypeServeurDonnees&, TypeProfilServeurAvant_4&, Ptr<IResultat>& AErreur,
                                     uint32_t, bool) override {
    AErreur = Nouveau<TErreur>(Format(BaseUtilisateurs_RS_ConversionSerialisation(), NomDonnee(), 0));
  }
};

namespace baseutilisateurs {

// The factory of the descriptor class D (its constructor is TNetXi's).
template <class D>
Detenu<TNetXi> FabriqueNetXiUTI(IInfosNetBase* ABase, const TypeVersion& AVersion, ISessionDeTravail* ASession,
                                const QString& ANom, TXiClientServeur_* ATable, TBaseXi* ABaseXi) {
  return NouveauDetenu<D>(ABase, AVersion, ASession, ANom, ATable, ABaseXi);
}

// One stored table of the users base: its registered name, its in-memory
// table (nil: none, an item read into another table), its current layout and
// its older ones, oldest first, each read below its version; an item only
// older files carry is made below Disparition.
struct TLigneTableUTI {
  const char* Nom;
  const TClass& (*Table)();
  TNetBase::TFabriqueNetXi Courante;
  std::vector<std::pair<TypeVersion, TNetBase::TFabriqueNetXi>> Anciennes;
  TypeVersion Disparition{};
};

// The users base's tables, in creation order (the order of the file).
const std::vector<TLigneTableUTI>& TablesUTI() {
  static const std::vector<TLigneTableUTI> tables = {
      {NomNetDonneeSolamir, &TXiSolamir::Class, &FabriqueNetXiUTI<TNetSolamirUTI>, {}},
      // The former server profiles become data servers; the assignments
      // find them through the conversion NomConversionProfilServeurEnServeurDonnees.
      {NomNetDonneeProfilServeur, nullptr, &FabriqueNetXiUTI<TNetProfilServeurAvant_4>, {}, {4}},
      {NomNetDonneeServeurDonnees, &TXiServeurDonnees::Class, &FabriqueNetXiUTI<TNetServeurDonnees>, {}},
      {NomNetDonneeServeurSecondaire, &TXiServeurSecondaire::Class, &FabriqueNetXiUTI<TNetServeurSecondaire>, {}},
      {NomNetDonneeUtilisateur,
       &TXiUtilisateur::Class,
       &FabriqueNetXiUTI<TNetUtilisateur>,
       {{{3, 0, 1}, &FabriqueNetXiUTI<TNetUtilisateurAvant_3_0_1>},
        {{3, 0, 2}, &FabriqueNetXiUTI<TNetUtilisateurAvant_3_0_2>},
        {{3, 0, 3}, &FabriqueNetXiUTI<TNetUtilisateurAvant_3_0_3>}}},
      {NomNetDonneeGroupeUtilisateurs,
       &TXiGroupeUtilisateurs::Class,
       &FabriqueNetXiUTI<TNetGroupeUtilisateurs>,
       {{{3, 0, 1}, &FabriqueNetXiUTI<TNetGroupeUtilisateursAvant_3_0_1>},
        {{3, 0, 2}, &FabriqueNetXiUTI<TNetGroupeUtilisateursAvant_3_0_2>},
        {{4, 0, 0}, &FabriqueNetXiUTI<TNetGroupeUtilisateursAvant_4_0_0>}}},
      {NomNetDonneeAffectationUtilisateur,
       &TXiAffectationUtilisateur::Class,
       &FabriqueNetXiUTI<TNetAffectationUtilisateur>,
       {{{4}, &FabriqueNetXiUTI<TNetAffectationUtilisateurAvant_4>}}},
  };
  return tables;
}

}  // namespace baseutilisateurs

// --- the persisted base -----------------------------------------------------------

bool TNetBaseUTI::EnregistrerApresChangement() {
  return TransactionEnCours() || EnregistrerApresChangementHorsTransaction();
}

bool TNetBaseUTI::EnregistrerApresChangementHorsTransaction() {
  if (FSuspensionsEnregistrement > 0) return true;
  // Journalled: each change is in the journal already; the file is saved
  // whole only to fold a journal grown past the file.
  if (FChangementsJournalises && !JournalAReplier(TailleMinJournalUTI, true)) return true;
  return EcrireBaseEntiere();
}

void TNetBaseUTI::SetChangementsJournalises(bool AValeur) {
  FChangementsJournalises = AValeur;
  SetServeurActif(AValeur);
  SetEnregistrementCommandes(AValeur);
}

bool TNetBaseUTI::ReplierJournal() {
  if (!JournalAReplier(0, false)) return true;
  return EcrireBaseEntiere();
}

bool TNetBaseUTI::JournalAReplier(int64_t ATailleMin, bool AProportionnel) {
  IFichierNetBase* fichier = GetFichierNetBase();
  if (!fichier || !fichier->EstOuvert()) return false;
  if (FTailleSansJournal < 0) return true;
  const int64_t journal = fichier->Taille() - FTailleSansJournal;
  return journal > 0 && journal >= ATailleMin && (!AProportionnel || journal >= FTailleSansJournal);
}

void TNetBaseUTI::EcrireBaseInterne(IBinaryFormatter* AFormateur, IProgression* AProgression, Ptr<IResultat>& AErreur) {
  TNetBaseTrans::EcrireBaseInterne(AFormateur, AProgression, AErreur);
  if (AFormateur) return;
  IFichierNetBase* fichier = GetFichierNetBase();
  FTailleSansJournal = fichier && fichier->EstOuvert() ? fichier->Taille() : -1;
}

void TNetBaseUTI::ApresOuverture() {
  TNetBaseTrans::ApresOuverture();
  FTailleSansJournal = -1;
}

bool TNetBaseUTI::EcrireBaseEntiere() {
  const TypeModeOuvertureFichier mode = ModeOuverture();
  if (mode == TypeModeOuvertureFichier::GOF_Aucun || mode == TypeModeOuvertureFichier::GOF_LectureSeule ||
      mode == TypeModeOuvertureFichier::GOF_LectureSeuleExclusive)
    return true;
  if (EtatActif(EtatNetBaseLecture) || EtatActif(EtatNetBaseEcriture) || !EstChargee()) return true;
  try {
    Ptr<IResultat> erreur;
    EcrireBase(nullptr, nullptr, erreur);
    FErreurEnregistrement.clear();
    return true;
  } catch (const std::exception& e) {
    // The file keeps its last save; the change stays in memory and the
    // failure is told, never dropped.
    FErreurEnregistrement = Format(BaseUtilisateurs_RS_EnregistrementImmediatImpossible(), NomFichier(),
                                   QString::fromUtf8(e.what()));
    Ptr<IJournauxEvenements> journaux;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
      journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(), FErreurEnregistrement, QString(), 1);
    return false;
  }
}

namespace baseutilisateurs {

// A received change refused before anything changes: said in the event
// journals (category "Base"), then raised.
[[noreturn]] void RefuserChangementRecuUTI(const QString& AMotif) {
  Ptr<IJournauxEvenements> journaux;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
    journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(), AMotif, QString(), 1);
  throw Exception(AMotif);
}

// A row of a table that goes with a received deletion (a user's
// assignments, a data server's secondary servers and assignments).
struct TLigneEntraineeUTI {
  TXiClientServeur_* Table;
  TNetXi* NetXi;  // its persisted table (nil: none)
  uint32_t Numero;
  uint32_t Ident;
};

// The change registry of ATable told of the deletion of the row AIdent.
void NotifierSuppressionEntraineeUTI(TBaseXiUTI& ABase, TXiClientServeur_* ATable, uint32_t AIdent) {
  constexpr TypeGenreModifBU suppression = TypeGenreModifBU::GM_Suppression;
  if (ATable == ABase.Affectations())
    NotifierChangementsAffectationsUtilisateurs(suppression, AIdent, ABase.Affectations());
  else if (ATable == ABase.ServeursSecondaires())
    NotifierChangementsServeursSecondaires(suppression, AIdent, ABase.ServeursSecondaires());
}

}  // namespace baseutilisateurs

bool TNetBaseUTI::AppliquerChangementRecu(const char* ANomDonnee, TypeGenreModifBU AGenre, uint32_t AIdent,
                                          const void* ARecord) {
  using namespace baseutilisateurs;
  auto* netXi = dynamic_cast<TNetXi*>(GetNetDonneeParNom(QString::fromLatin1(ANomDonnee)));
  TXiClientServeur_* table = netXi ? netXi->Table() : nullptr;
  TBaseXiUTI* base = BaseXiUTI();
  if (!table || !base) return true;
  const QString nomTable = QString::fromLatin1(ANomDonnee);
  const TypeActionNetXi action = AGenre == TypeGenreModifBU::GM_Creation       ? TypeActionNetXi::Creation
                                 : AGenre == TypeGenreModifBU::GM_Modification ? TypeActionNetXi::Modification
                                                                               : TypeActionNetXi::Suppression;
  // The row keeps the ident the change names: a created row without one, or
  // with the last ident (the counter would give 0 next), or a modification
  // that would move a row under another ident, is refused as it is.
  if (action != TypeActionNetXi::Suppression) {
    const uint32_t identLigne = table->IdentContenu(ARecord);
    if (identLigne != AIdent || identLigne == 0 || identLigne == std::numeric_limits<uint32_t>::max())
      RefuserChangementRecuUTI(Format(BaseUtilisateurs_RS_IdentIncoherent(), nomTable, identLigne, AIdent));
    // A required reference to a row this base does not hold (one not
    // received yet, or gone): the row could be neither written nor read
    // back. Refused, said.
    for (TReferencement* r : table->ReferencementsInvalides(ARecord))
      RefuserChangementRecuUTI(Format(BaseUtilisateurs_RS_ReferenceRecueInexistante(), nomTable,
                                      r->Champ() ? r->Champ()->FNomChamp : QString(), AIdent,
                                      r->TableCible(ARecord) ? r->TableCible(ARecord)->ClassName() : QString()));
  }
  uint32_t numero = action == TypeActionNetXi::Creation ? 0 : table->NumeroDepuisIdent(AIdent);
  // A deletion of a row that other rows name: a user's assignments and a
  // data server's secondary servers and assignments go with it; any other
  // row named (a group assigned to users, an account of a user or a group)
  // is not deleted, the change refused and said. Nothing then names the
  // number freed, which the next row created may take.
  std::vector<TLigneEntraineeUTI> entrainees;
  if (action == TypeActionNetXi::Suppression && numero != 0) {
    const bool entraine = table == base->Utilisateurs() || table == base->ServeursDonnees();
    for (TXiClientServeur_* referencante : table->GetTablesReferencantes()) {
      const TypeListeCardinal numeros = table->NumerosReferencant(numero, referencante);
      if (numeros.Count() == 0) continue;
      bool nommees = false;
      for (uint32_t n : numeros) nommees = nommees || referencante->ArticleEstReference(n);
      if (!entraine || nommees)
        RefuserChangementRecuUTI(Format(BaseUtilisateurs_RS_SuppressionLigneNommee(), nomTable, AIdent,
                                        referencante->ClassName(), numeros.Count()));
      TNetXi* persistee = nullptr;
      for (int32_t i = 0; i < NombreNetTables() && !persistee; ++i)
        if (GetNetTableParNum(i)->Table() == referencante) persistee = GetNetTableParNum(i);
      for (uint32_t n : numeros) entrainees.push_back({referencante, persistee, n, referencante->IdentDepuisNumero(n)});
    }
  }
  {
    // One save, after the change.
    TSuspensionEnregistrementUTI suspension(this);
    const auto avant = [](TNetXi* ANetXi, TypeActionNetXi AAction, uint32_t ANumero, const void* ALigne) {
      try {
        ANetXi->AvantOperation(AAction, ANumero, ALigne);
      } catch (const Exception&) {
        // A listener's refusal never stops a change the owner made.
      }
    };
    // The rows that go with the deletion go first (nothing names them).
    for (const TLigneEntraineeUTI& e : entrainees) {
      if (e.NetXi) avant(e.NetXi, TypeActionNetXi::Suppression, e.Numero, nullptr);
      e.Table->Supprimer(e.Numero);
      if (e.NetXi) e.NetXi->NotifierOperation(TypeActionNetXi::Suppression, 0);
    }
    avant(netXi, action, numero, action == TypeActionNetXi::Suppression ? nullptr : ARecord);
    bool fait = false;
    switch (action) {
      case TypeActionNetXi::Creation:
        numero = table->Creer(ARecord);
        fait = numero != 0;
        if (fait && AIdent > table->DernierIdent()) table->SetDernierIdent(AIdent);
        break;
      case TypeActionNetXi::Modification:
        fait = numero != 0 && table->Modifier(numero, ARecord);
        break;
      case TypeActionNetXi::Suppression:
        fait = numero != 0 && table->Supprimer(numero);
        // The numbers the tables keep of their built-in rows and of the
        // current user no longer name the row.
        if (fait) {
          TXiUtilisateur& utilisateurs = *base->Utilisateurs();
          for (uint32_t* garde : {&utilisateurs.NumeroSuperviseur, &utilisateurs.NumeroInvite,
                                  &utilisateurs.NumeroUtilisateurCourant})
            if (table == &utilisateurs && *garde == numero) *garde = 0;
          if (table == base->Groupes() && base->Groupes()->NumeroAdministration == numero)
            base->Groupes()->NumeroAdministration = 0;
          if (table == base->ServeursDonnees() && base->ServeursDonnees()->NumeroMonoServeur == numero)
            base->ServeursDonnees()->NumeroMonoServeur = 0;
        }
        break;
    }
    netXi->NotifierOperation(action, fait && action != TypeActionNetXi::Suppression ? numero : 0);
  }
  const bool enregistre = EnregistrerApresChangement();
  // The registries of the rows that went with it (the change's own is the caller's).
  for (const TLigneEntraineeUTI& e : entrainees) NotifierSuppressionEntraineeUTI(*base, e.Table, e.Ident);
  return enregistre;
}

Ptr<TNetTransaction> TNetBaseUTI::NouvelleTransaction(bool ASimulation) {
  return Nouveau<TNetTransactionBaseUTI>(this, ASimulation);
}

TNetTransactionBaseUTI::TNetTransactionBaseUTI(TNetBaseUTI* ABase, bool ASimulation)
    : TNetTransaction(static_cast<INetBaseTrans*>(ABase), static_cast<IBaseTrans*>(ABase), ASimulation, ABase->BaseXi()),
      FBaseUTI(ABase) {}

void TNetTransactionBaseUTI::EffectuerCommit() {
  Ptr<ITransactionBase> parent;
  GetTransactionParente(parent);
  TNetTransaction::EffectuerCommit();
  // The outermost commit saves the base once: the transaction is still the
  // current one here, so the base is asked directly.
  if (!parent && !EstSimulation()) FBaseUTI->EnregistrerApresChangementHorsTransaction();
}

bool TNetBaseUTI::ProduitAccepte(uint8_t AProduit) const {
  if (AProduit == FProduitAccepte) return true;
  return AProduit <= 15 && (FProduitsAcceptes & (1u << AProduit)) != 0;
}

int32_t TNetBaseUTI::AccepterExamen(IListeNetFormatterClass* AListe, int32_t ACode, Ptr<IResultat>& AErreur,
                                    uint8_t AProduit, const TypeVersion& AVersion) {
  const int32_t decision = TNetBaseTrans::AccepterExamen(AListe, ACode, AErreur, AProduit, AVersion);
  // Any file the level below does not refuse is read: a head that does not
  // read is refused by the reading, with the format's own message.
  return decision == 0 ? 1 : decision;
}

Detenu<TNetBase> TNetBaseUTI::NouvelleBaseMemeClasse(int32_t ATousDroits,
                                                     TGestionnaireInvocateursMultiples* AGestionnaireApplication,
                                                     TCustomInstanciateurBase* AInstanciateur, uint32_t AFlagsCreation,
                                                     TBaseXi* ABaseXi) {
  Detenu<TNetBaseUTI> copie =
      NouveauDetenu<TNetBaseUTI>(ATousDroits, AGestionnaireApplication, AInstanciateur, AFlagsCreation, ABaseXi);
  copie->SetVersionUTI(FVersionUTI);
  copie->DefinirProduitsAcceptes(FProduitAccepte, FProduitsAcceptes);
  copie->SetAccesPartage(FAccesPartage);
  return copie;
}

void TNetBaseUTI::DefinirGestionnairesInitiaux(TGestionnaireArticlesInitiaux* AServeurs,
                                               TGestionnaireArticlesInitiaux* AUtilisateurs,
                                               TGestionnaireArticlesInitiaux* AGroupes) {
  TBaseXiUTI* base = BaseXiUTI();
  if (!base) return;
  base->DeclarerGestionnaireArticlesInitiaux(TXiServeurDonnees::Class(), AServeurs);
  base->DeclarerGestionnaireArticlesInitiaux(TXiUtilisateur::Class(), AUtilisateurs);
  base->DeclarerGestionnaireArticlesInitiaux(TXiGroupeUtilisateurs::Class(), AGroupes);
}

void TNetBaseUTI::CreerNetDonnees() {
  using namespace baseutilisateurs;
  // The layout of each table follows the version of the data being read.
  const TypeVersion version = VersionDonneesBase();
  if (DonneesAvantUTI(version, TypeVersion{4}))
    if (TDictionnaireConvertisseurs* convertisseurs = Convertisseurs())
      if (!convertisseurs->ContainsKey(QString::fromLatin1(NomConversionProfilServeurEnServeurDonnees)))
        convertisseurs->AjouterTranslateurCardinal(QString::fromLatin1(NomConversionProfilServeurEnServeurDonnees));
  for (const TLigneTableUTI& ligne : TablesUTI()) {
    if (!ligne.Disparition.Numeros.empty() && !DonneesAvantUTI(version, ligne.Disparition)) continue;
    TFabriqueNetXi fabrique = ligne.Courante;
    for (const auto& [seuil, ancienne] : ligne.Anciennes)
      if (DonneesAvantUTI(version, seuil)) {
        fabrique = ancienne;
        break;
      }
    CreerNetXi(fabrique, ligne.Table ? ligne.Table() : TObject::Class(), {}, QString::fromLatin1(ligne.Nom));
  }
}

}  // namespace ks

namespace ks {

// --- the stream of server states ------------------------------------------------------

namespace baseutilisateurs {

constexpr uint32_t MarqueurNombreArticles = 0x01020304;
constexpr int NombreEntiersReservesEtat = 37;

void VerifierEcriture(int32_t ACode) {
  if (ACode < 0) throw EWriteError(Exception_RS_ErreurEcritureFlux());
}
void VerifierLecture(int32_t ACode) {
  if (ACode < 0) throw EReadError(Exception_RS_ErreurLectureFlux());
}

void EcrireNombreArticles(IBinaryFormatter* AFormateur, const TCustomXi& ATable) {
  VerifierEcriture(AFormateur->EcrireCardinal(MarqueurNombreArticles));
  VerifierEcriture(AFormateur->EcrireCardinal(uint32_t(ATable.NombreArticles())));
}

// The count check; answers the number of rows that follow (the local
// table's, ANombreLocal).
uint32_t LireNombreArticles(IBinaryFormatter* AFormateur, std::size_t ANombreLocal) {
  uint32_t marqueur = 0;
  VerifierLecture(AFormateur->LireCardinal(marqueur));
  if (marqueur != MarqueurNombreArticles) throw EExceptionDecalage(BaseUtilisateurs_RS_Decalage());
  uint32_t nombre = 0;
  VerifierLecture(AFormateur->LireCardinal(nombre));
  if (nombre != ANombreLocal) throw EExceptionDecalage(BaseUtilisateurs_RS_DecalageNombreArticles());
  return nombre;
}

struct TypeEtatLu {
  uint32_t Ident = 0;
  TypeEtatServeur Etat = TypeEtatServeur::ES_Arrete;
  int32_t NbUtilisateursLogues[NombreGenresUtilisateurLogue] = {};
};

TypeEtatServeur LireEtat(IBinaryFormatter* AFormateur) {
  uint8_t etat = 0;
  VerifierLecture(AFormateur->LireByte(etat));
  // A state no value stands for refuses the stream.
  if (etat > uint8_t(TypeEtatServeur::ES_EnService)) throw EReadError(Exception_RS_ErreurLectureFlux());
  return TypeEtatServeur(etat);
}

struct TypeEtatsLus {
  std::vector<TypeEtatLu> Serveurs, Secondaires;
};

// The whole stream of states, for ANombreServeurs data servers and
// ANombreSecondaires secondary servers held locally.
TypeEtatsLus LireEtatsUTI(IBinaryFormatter* AFormateur, std::size_t ANombreServeurs, std::size_t ANombreSecondaires) {
  TypeEtatsLus etats;
  etats.Serveurs.resize(LireNombreArticles(AFormateur, ANombreServeurs));
  // A data server's values: Ident, state, 10 + 37 Integers.
  constexpr int64_t tailleServeur = 4 + 1 + 4 * (NombreGenresUtilisateurLogue + NombreEntiersReservesEtat);
  AFormateur->VerifierReste(int64_t(etats.Serveurs.size()) * tailleServeur);
  for (TypeEtatLu& lu : etats.Serveurs) {
    VerifierLecture(AFormateur->LireCardinal(lu.Ident));
    lu.Etat = LireEtat(AFormateur);
    for (int32_t& nombre : lu.NbUtilisateursLogues) VerifierLecture(AFormateur->LireInteger(nombre));
    for (int i = 0; i < NombreEntiersReservesEtat; ++i) {
      int32_t reserve = 0;
      VerifierLecture(AFormateur->LireInteger(reserve));
    }
  }
  etats.Secondaires.resize(LireNombreArticles(AFormateur, ANombreSecondaires));
  AFormateur->VerifierReste(int64_t(etats.Secondaires.size()) * 5);
  for (TypeEtatLu& lu : etats.Secondaires) {
    VerifierLecture(AFormateur->LireCardinal(lu.Ident));
    lu.Etat = LireEtat(AFormateur);
  }
  return etats;
}

}  // namespace baseutilisateurs

void TNetBaseUTI::EcrireEtatsServeurs(IBinaryFormatter* AFormateur) {
  using namespace baseutilisateurs;
  TBaseXiUTI* base = BaseXiUTI();
  TXiServeurDonnees& serveurs = *base->ServeursDonnees();
  EcrireNombreArticles(AFormateur, serveurs);
  for (uint32_t n : serveurs.Numeros()) {
    const TypeServeurDonnees& s = serveurs.Lire(n);
    VerifierEcriture(AFormateur->EcrireCardinal(s.Ident));
    VerifierEcriture(AFormateur->EcrireByte(uint8_t(s.Etat)));
    for (int32_t nombre : s.NbUtilisateursLogues) VerifierEcriture(AFormateur->EcrireInteger(nombre));
    for (int i = 0; i < NombreEntiersReservesEtat; ++i) VerifierEcriture(AFormateur->EcrireInteger(0));
  }
  TXiServeurSecondaire& secondaires = *base->ServeursSecondaires();
  EcrireNombreArticles(AFormateur, secondaires);
  for (uint32_t n : secondaires.Numeros()) {
    const TypeServeurSecondaire& s = secondaires.Lire(n);
    VerifierEcriture(AFormateur->EcrireCardinal(s.Ident));
    VerifierEcriture(AFormateur->EcrireByte(uint8_t(s.Etat)));
  }
}

void TNetBaseUTI::LireEtatsServeurs(IBinaryFormatter* AFormateur) {
  using namespace baseutilisateurs;
  TBaseXiUTI* base = BaseXiUTI();
  TXiServeurDonnees& serveurs = *base->ServeursDonnees();
  TXiServeurSecondaire& secondaires = *base->ServeursSecondaires();
  // Everything is read before any row changes: a stream refused half-way
  // leaves the states as they were.
  const TypeEtatsLus etats =
      LireEtatsUTI(AFormateur, std::size_t(serveurs.NombreArticles()), std::size_t(secondaires.NombreArticles()));
  for (const TypeEtatLu& lu : etats.Serveurs) {
    const uint32_t numero = serveurs.NumeroDepuisIdent(lu.Ident);
    if (numero == 0) continue;
    TypeServeurDonnees s = serveurs.Lire(numero);
    s.Etat = lu.Etat;
    std::copy(std::begin(lu.NbUtilisateursLogues), std::end(lu.NbUtilisateursLogues), std::begin(s.NbUtilisateursLogues));
    serveurs.ModifierArticle(numero, s);
  }
  for (const TypeEtatLu& lu : etats.Secondaires) {
    const uint32_t numero = secondaires.NumeroDepuisIdent(lu.Ident);
    if (numero == 0) continue;
    TypeServeurSecondaire s = secondaires.Lire(numero);
    s.Etat = lu.Etat;
    secondaires.ModifierArticle(numero, s);
  }
}

void TNetBaseUTI::LireEtatsServeurs(IBinaryFormatter* AFormateur, TContenuRecuUTI& AContenu) {
  using namespace baseutilisateurs;
  const TypeEtatsLus etats = LireEtatsUTI(AFormateur, AContenu.ServeursDonnees.size(), AContenu.ServeursSecondaires.size());
  for (const TypeEtatLu& lu : etats.Serveurs) {
    const uint32_t place = AContenu.PlaceServeurDonnees(lu.Ident);
    if (place == 0) continue;
    TypeServeurDonnees& s = AContenu.ServeursDonnees[place - 1];
    s.Etat = lu.Etat;
    std::copy(std::begin(lu.NbUtilisateursLogues), std::end(lu.NbUtilisateursLogues), std::begin(s.NbUtilisateursLogues));
  }
  for (const TypeEtatLu& lu : etats.Secondaires) {
    if (const uint32_t place = AContenu.PlaceServeurSecondaire(lu.Ident); place != 0)
      AContenu.ServeursSecondaires[place - 1].Etat = lu.Etat;
  }
}

KS_CLASSE_DEFINIE(EExceptionDecalage)
KS_CLASSE_DEFINIE(TXiSolamir)
KS_CLASSE_DEFINIE(TXiServeurDonnees)
KS_CLASSE_DEFINIE(TXiServeurSecondaire)
KS_CLASSE_DEFINIE(TXiGroupeUtilisateurs)
KS_CLASSE_DEFINIE(TXiUtilisateur)
KS_CLASSE_DEFINIE(TXiAffectationUtilisateur)
KS_CLASSE_DEFINIE(TBaseXiUTI)
KS_CLASSE_DEFINIE(TNetBaseUTI)
KS_CLASSE_DEFINIE(TNetTransactionBaseUTI)

}  // namespace ks
