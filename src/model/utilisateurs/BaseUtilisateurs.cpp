#include "model/utilisateurs/BaseUtilisateurs.h"

#include <map>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/ObjetTransactionnel.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionNetTableSolamir.h"

namespace ks {

KS_CHAINE_RESSOURCE(BaseUtilisateurs, ConversionDeserialisation, "Erreur conversion déserialisation %s - IDENT = %d")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, ConversionSerialisation, "Erreur conversion sérialisation %s - Numero = %d")
KS_CHAINE_RESSOURCE(BaseUtilisateurs, ReferenceInvalide, "Référence invalide dans la base utilisateurs : %s")

// --- tables ----------------------------------------------------------------------

uint32_t TXiServeurDonnees::ChercherParNomSysteme(const QString& ANomSysteme) const {
  for (uint32_t n : Numeros())
    if (Lire(n).NomSysteme == ANomSysteme) return n;
  return 0;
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

void TXiGroupeUtilisateurs::Vider() {
  TXiClientServeur<TypeGroupeUtilisateurs>::Vider();
  NumeroAdministration = 0;
}

uint32_t TXiUtilisateur::ChercherParLogin(const QString& ALogin) const {
  const QString cherche = ALogin.trimmed();
  for (uint32_t n : Numeros())
    if (Lire(n).LoginUtilisateur.compare(cherche, Qt::CaseInsensitive) == 0) return n;
  return 0;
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
// table (so its base) goes.
class THookGenerationDroitsUTI : public THookXi {
  KS_CLASSE(THookGenerationDroitsUTI, THookXi)
 public:
  explicit THookGenerationDroitsUTI(TCustomXi* ATable) : THookXi(ATable) { ++GGenerationDroitsUTI; }
  void ApresCreation(uint32_t) override { ++GGenerationDroitsUTI; }
  void ApresModification(uint32_t) override { ++GGenerationDroitsUTI; }
  void ApresSuppression(uint32_t) override { ++GGenerationDroitsUTI; }
  void AvantVidage() override { ++GGenerationDroitsUTI; }
  void FinSuppressionBatch() override { ++GGenerationDroitsUTI; }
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
  FServeursDonnees = NouvelleTable<TXiServeurDonnees>();
  FUtilisateurs = NouvelleTable<TXiUtilisateur>();
  FAffectations = NouvelleTable<TXiAffectationUtilisateur>();
  for (TCustomXi* table : std::initializer_list<TCustomXi*>{FGroupes, FServeursDonnees, FUtilisateurs, FAffectations})
    table->NouveauHook<THookGenerationDroitsUTI>();
  FAffectations->ServeursDonnees = FServeursDonnees;
  FAffectations->Groupes = FGroupes;
  FAffectations->Utilisateurs = FUtilisateurs;
}

namespace baseutilisateurs {

// The rows of ASource copied into ACible (emptied first), idents kept.
// Answers, for each source number, the number the row got here.
template <class T>
std::map<uint32_t, uint32_t> CopierTableUTI(const TXiClientServeur<T>& ASource, TXiClientServeur<T>& ACible) {
  std::map<uint32_t, uint32_t> numeros;
  ACible.Vider();
  for (uint32_t n : ASource.Numeros()) {
    T ligne = ASource.Lire(n);
    numeros[n] = ACible.TXiClientServeur_::Creer(&ligne);
  }
  ACible.SetDernierIdent(ASource.DernierIdent());
  return numeros;
}

uint32_t TraduireNumeroUTI(const std::map<uint32_t, uint32_t>& ANumeros, uint32_t ANumero) {
  const auto it = ANumeros.find(ANumero);
  return it == ANumeros.end() ? 0 : it->second;
}

}  // namespace baseutilisateurs

void TBaseXiUTI::PrendreContenu(const TBaseXiUTI& ASource) {
  using namespace baseutilisateurs;
  // Every assignment of the source must name rows the source holds: checked
  // before anything here is replaced.
  for (uint32_t n : ASource.FAffectations->Numeros()) {
    const TypeAffectationUtilisateur& a = ASource.FAffectations->Lire(n);
    if (!ASource.FServeursDonnees->ArticleExiste(a.NumeroServeurDonnees) || !ASource.FGroupes->ArticleExiste(a.NumeroGroupeUtilisateurs) ||
        !ASource.FUtilisateurs->ArticleExiste(a.NumeroUtilisateur))
      throw Exception(Format(BaseUtilisateurs_RS_ReferenceInvalide(), QStringLiteral("TXiAffectationUtilisateur")));
  }
  CopierTableUTI(*ASource.FSolamir, *FSolamir);
  const auto groupes = CopierTableUTI(*ASource.FGroupes, *FGroupes);
  const auto serveurs = CopierTableUTI(*ASource.FServeursDonnees, *FServeursDonnees);
  const auto utilisateurs = CopierTableUTI(*ASource.FUtilisateurs, *FUtilisateurs);
  FAffectations->Vider();
  for (uint32_t n : ASource.FAffectations->Numeros()) {
    TypeAffectationUtilisateur a = ASource.FAffectations->Lire(n);
    a.NumeroServeurDonnees = TraduireNumeroUTI(serveurs, a.NumeroServeurDonnees);
    a.NumeroGroupeUtilisateurs = TraduireNumeroUTI(groupes, a.NumeroGroupeUtilisateurs);
    a.NumeroUtilisateur = TraduireNumeroUTI(utilisateurs, a.NumeroUtilisateur);
    FAffectations->TXiClientServeur_::Creer(&a);
  }
  FAffectations->SetDernierIdent(ASource.FAffectations->DernierIdent());
  FServeursDonnees->NumeroMonoServeur = TraduireNumeroUTI(serveurs, ASource.FServeursDonnees->NumeroMonoServeur);
  FGroupes->NumeroAdministration = TraduireNumeroUTI(groupes, ASource.FGroupes->NumeroAdministration);
  FUtilisateurs->NumeroSuperviseur = TraduireNumeroUTI(utilisateurs, ASource.FUtilisateurs->NumeroSuperviseur);
  FUtilisateurs->NumeroInvite = TraduireNumeroUTI(utilisateurs, ASource.FUtilisateurs->NumeroInvite);
}

// --- the persisted tables ------------------------------------------------------------

// A persisted table of the users base; it keeps the in-memory users base to
// reach the other tables when it turns numbers into idents and back.
template <class T, class N>
class TNetXiBaseUtilisateursType : public TNetXiTransType<T, N> {
  using TParentUTI = TNetXiTransType<T, N>;
  KS_CLASSE(TNetXiBaseUtilisateursType, TParentUTI)
 public:
  using TNetXiTransType<T, N>::TNetXiTransType;
  TBaseXiUTI* BaseUTI() const { return static_cast<TBaseXiUTI*>(this->BaseXi()); }
};

// The tables stored as they are held.
template <class T>
class TNetXiUTICopie : public TNetXiBaseUtilisateursType<T, T> {
  using TParentUTI = TNetXiBaseUtilisateursType<T, T>;
  KS_CLASSE(TNetXiUTICopie, TParentUTI)
 public:
  using TNetXiBaseUtilisateursType<T, T>::TNetXiBaseUtilisateursType;
  void ConvertirEnArticleType(const T& AEnregistrement, T& ARecord, Ptr<IResultat>&, TypeActionNetXi) override {
    ARecord = AEnregistrement;
  }
  void ConvertirEnEnregistrementType(const T& ARecord, T& AEnregistrement, Ptr<IResultat>&, uint32_t, bool) override {
    AEnregistrement = ARecord;
  }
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

class TNetServeurDonnees : public TNetXiUTICopie<TypeServeurDonnees> {
  KS_CLASSE(TNetServeurDonnees, TNetXiUTICopie<TypeServeurDonnees>)
 public:
  using TNetXiUTICopie<TypeServeurDonnees>::TNetXiUTICopie;
};

class TNetUtilisateur : public TNetXiUTICopie<TypeUtilisateur> {
  KS_CLASSE(TNetUtilisateur, TNetXiUTICopie<TypeUtilisateur>)
 public:
  using TNetXiUTICopie<TypeUtilisateur>::TNetXiUTICopie;
};

// A profile whose kind is none of the four, or whose stored rights are not a
// set (32 bytes, or none), is reported as the reading's error; its row is
// kept as stored (written back unchanged) and grants nothing (DroitsUtilisateur.h).
class TNetGroupeUtilisateurs : public TNetXiUTICopie<TypeGroupeUtilisateurs> {
  KS_CLASSE(TNetGroupeUtilisateurs, TNetXiUTICopie<TypeGroupeUtilisateurs>)
 public:
  using TNetXiUTICopie<TypeGroupeUtilisateurs>::TNetXiUTICopie;
  void ConvertirEnArticleType(const TypeGroupeUtilisateurs& AEnregistrement, TypeGroupeUtilisateurs& ARecord,
                              Ptr<IResultat>& AErreur, TypeActionNetXi) override {
    ARecord = AEnregistrement;
    if ((!GenreAutorisationConnu(ARecord.Autorisations) || !OctetsDroitsLisibles(ARecord.Droits)) && !AErreur)
      AErreur = Nouveau<TErreur>(
          Format(BaseUtilisateurs_RS_ConversionDeserialisation(), TXiGroupeUtilisateurs::Class().ClassName(), ARecord.Ident));
  }
};

// The stored assignment: server, user, group, each by ident (stored order).
struct TypeAffectationUtilisateurStockee {
  uint32_t Ident;
  uint32_t IdentServeurDonnees;
  uint32_t IdentUtilisateur;
  uint32_t IdentGroupeUtilisateurs;
};
KS_TYPE_RECORD(TypeAffectationUtilisateurStockee, Ident, IdentServeurDonnees, IdentUtilisateur, IdentGroupeUtilisateurs)

using TNetAffectationUtilisateurType = TNetXiBaseUtilisateursType<TypeAffectationUtilisateur, TypeAffectationUtilisateurStockee>;

class TNetAffectationUtilisateur : public TNetAffectationUtilisateurType {
  KS_CLASSE(TNetAffectationUtilisateur, TNetAffectationUtilisateurType)
 public:
  using TNetAffectationUtilisateurType::TNetAffectationUtilisateurType;

  void ConvertirEnArticleType(const TypeAffectationUtilisateurStockee& AEnregistrement, TypeAffectationUtilisateur& ARecord,
                              Ptr<IResultat>& AErreur, TypeActionNetXi) override {
    TBaseXiUTI* base = BaseUTI();
    ARecord.Ident = AEnregistrement.Ident;
    ARecord.NumeroServeurDonnees = Numero(base->ServeursDonnees(), AEnregistrement.IdentServeurDonnees, AErreur);
    ARecord.NumeroUtilisateur = Numero(base->Utilisateurs(), AEnregistrement.IdentUtilisateur, AErreur);
    ARecord.NumeroGroupeUtilisateurs = Numero(base->Groupes(), AEnregistrement.IdentGroupeUtilisateurs, AErreur);
  }
  void ConvertirEnEnregistrementType(const TypeAffectationUtilisateur& ARecord, TypeAffectationUtilisateurStockee& AEnregistrement,
                                     Ptr<IResultat>& AErreur, uint32_t, bool) override {
    TBaseXiUTI* base = BaseUTI();
    AEnregistrement.Ident = ARecord.Ident;
    AEnregistrement.IdentServeurDonnees = Ident(base->ServeursDonnees(), ARecord.NumeroServeurDonnees, AErreur);
    AEnregistrement.IdentUtilisateur = Ident(base->Utilisateurs(), ARecord.NumeroUtilisateur, AErreur);
    AEnregistrement.IdentGroupeUtilisateurs = Ident(base->Groupes(), ARecord.NumeroGroupeUtilisateurs, AErreur);
  }

 private:
  // A required reference: an ident no row carries is an error, the field 0.
  static uint32_t Numero(TXiClientServeur_* ATable, uint32_t AIdent, Ptr<IResultat>& AErreur) {
    const uint32_t numero = ATable->NumeroDepuisIdent(AIdent);
    if (numero == 0 && !AErreur)
      AErreur = Nouveau<TErreur>(Format(BaseUtilisateurs_RS_ConversionDeserialisation(), ATable->ClassName(), AIdent));
    return numero;
  }
  static uint32_t Ident(TXiClientServeur_* ATable, uint32_t ANumero, Ptr<IResultat>& AErreur) {
    const uint32_t ident = ANumero != 0 && ATable->ArticleExiste(ANumero) ? ATable->IdentDepuisNumero(ANumero) : 0;
    if (ident == 0 && !AErreur)
      AErreur = Nouveau<TErreur>(Format(BaseUtilisateurs_RS_ConversionSerialisation(), ATable->ClassName(), ANumero));
    return ident;
  }
};

// --- the persisted base -----------------------------------------------------------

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
  CreerNetXi<TNetSolamirUTI>(TXiSolamir::Class(), {}, QString::fromLatin1(NomNetDonneeSolamir));
  CreerNetXi<TNetServeurDonnees>(TXiServeurDonnees::Class(), {}, QString::fromLatin1(NomNetDonneeServeurDonnees));
  CreerNetXi<TNetUtilisateur>(TXiUtilisateur::Class(), {}, QString::fromLatin1(NomNetDonneeUtilisateur));
  CreerNetXi<TNetGroupeUtilisateurs>(TXiGroupeUtilisateurs::Class(), {}, QString::fromLatin1(NomNetDonneeGroupeUtilisateurs));
  CreerNetXi<TNetAffectationUtilisateur>(TXiAffectationUtilisateur::Class(), {},
                                         QString::fromLatin1(NomNetDonneeAffectationUtilisateur));
}

}  // namespace ks
