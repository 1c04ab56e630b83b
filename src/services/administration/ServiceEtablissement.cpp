/*
 * Serves the changes to the establishments and to their kinds, one row at a time. Both services
 * take the same path: administrator's right, check of the row, copy read from the table, change of
 * the copy, whole record written back. The establishments' setters share that path through
 * ModifierLigne and give it only the assignment; the kinds' methods spell it out. Failures travel
 * as exceptions, so a refused change never reaches the write. The makers at the top are entered in
 * the creation table by the pair of functions at the end.
 */
#include "services/administration/ServiceEtablissement.h"

#include "database/base/ParametresBase.h"
#include "model/base/BaseXiKS.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Etablissement.h"

namespace ks {

namespace {

using TTL = TypeTableLiaison;

// Ties the parameters that carry a row number to a method, both by name. The names are plain
// strings, which the compiler does not compare with the declarations: renaming a method or
// parameter means changing its row here. A method with two such numbers has two rows, as
// ModifierGenreEtablissement does, the second naming the kinds' table explicitly. Values that are
// not row numbers, such as ARangEtablissement, are not listed.
constexpr TypeLiaisonParametre LiaisonsEtablissement[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroEtablissement"},
    {"ModifierRang", "ANumeroEtablissement"},
    {"ModifierAdresse", "ANumeroEtablissement"},
    {"ModifierGenreEtablissement", "ANumeroEtablissement"},
    {"ModifierGenreEtablissement", "ANumeroGenreEtablissement", TTL::GenreEtablissement},
    {"ModifierNumeroRNE", "ANumeroEtablissement"},
    {"ModifierCP", "ANumeroEtablissement"},
    {"ModifierVille", "ANumeroEtablissement"},
    {"ModifierTelSecretariat", "ANumeroEtablissement"},
    {"ModifierFax", "ANumeroEtablissement"},
    {"ModifierOrigineConstruction", "ANumeroEtablissement"},
    {"ModifierCheminExportVelmara", "ANumeroEtablissement"},
    {"ModifierNumeroHebergement", "ANumeroEtablissement"},
};

// Same scheme for the kinds. CreerSurModele has one row for the record it receives and one for the
// number it gives back.
constexpr TypeLiaisonParametre LiaisonsGenreEtablissement[] = {
    {"CreerSurModele", "AGenreEtablissement", TTL::Service, true},
    {"CreerSurModele", "ANumeroCree"},
    {"Creer", "ANumeroCree"},
    {"ModifierLibelle", "ANumeroGenreEtablissement"},
    {"Supprimer", "ANumeroGenreEtablissement"},
};

// The new object is not kept here: its constructor receives the list of proxies, and it is through
// that list that callers later reach the service.
void FabriquerServiceEtablissement(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceEtablissement>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

void FabriquerServiceGenreEtablissement(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceGenreEtablissement>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// --- establishments ----------------------------------------------------------------------

TServiceEtablissement::TServiceEtablissement(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                             TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiEtablissement(),
                         IServiceEtablissement::IID, LiaisonsEtablissement) {}

// The span looks at the constant array itself, the one also given to the constructor, so it stays
// valid for the whole run and copies nothing.
std::span<const TypeLiaisonParametre> TServiceEtablissement::LiaisonsDeclarees() { return LiaisonsEtablissement; }

// Common path of the setters. AModifier receives a local copy of the record and may throw: the
// table is then left as it was. The body can live in this source file because the method is
// private and its callers are all here.
template <class F>
void TServiceEtablissement::ModifierLigne(uint32_t ANumeroEtablissement, F&& AModifier) {
  // Before any access to the table, so that a caller without the right learns nothing about which
  // numbers exist.
  ExigerAdministrateur();
  TXiEtablissement& etablissements = *BaseXiKS()->XiEtablissement();
  // Has to precede the read: the number comes from the caller and may name no usable row.
  VerifierArticleModifiable(&etablissements, ANumeroEtablissement);
  TypeEtablissement etablissement = etablissements.Lire(ANumeroEtablissement);
  AModifier(etablissement);
  // Writes the complete record, not just one field; the others go back with the values read just
  // above.
  etablissements.ModifierArticle(ANumeroEtablissement, etablissement);
}

// The number is set to 0 before anything can fail, so a refused creation leaves 0 in it and not a
// value from the caller.
void TServiceEtablissement::Creer(uint32_t ARangEtablissement, const QString& ANumeroRNE, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerAdministrateur();
  TXiEtablissement& etablissements = *BaseXiKS()->XiEtablissement();
  TypeEtablissement etablissement;
  // Defaults first, then the two values received: in the other order the initialisation could
  // overwrite them.
  etablissements.InitialiserNouvelArticle(etablissement);
  etablissement.RangEtablissement = ARangEtablissement;
  etablissement.NumeroRNE = ANumeroRNE;
  ANumeroCree = etablissements.CreerArticle(etablissement);
}

void TServiceEtablissement::ModifierNom(uint32_t ANumeroEtablissement, const QString& ANom) {
  // Capturing by reference is enough, here and in the setters below, since ModifierLigne runs the
  // lambda before it returns.
  ModifierLigne(ANumeroEtablissement, [&](TypeEtablissement& AEtablissement) { AEtablissement.Nom = ANom; });
}

void TServiceEtablissement::ModifierRang(uint32_t ANumeroEtablissement, uint32_t ARangEtablissement) {
  ModifierLigne(ANumeroEtablissement,
                [&](TypeEtablissement& AEtablissement) { AEtablissement.RangEtablissement = ARangEtablissement; });
}

void TServiceEtablissement::ModifierAdresse(uint32_t ANumeroEtablissement, const QString& AAdresse) {
  ModifierLigne(ANumeroEtablissement, [&](TypeEtablissement& AEtablissement) { AEtablissement.Adresse = AAdresse; });
}

// Two tables are involved: the kind is checked in its own, then the establishment is changed in
// the other.
void TServiceEtablissement::ModifierGenreEtablissement(uint32_t ANumeroEtablissement,
                                                       uint32_t ANumeroGenreEtablissement) {
  // ModifierLigne checks the right too, but only after the kind has been looked up; without this
  // first check, a caller lacking the right could tell existing kinds from absent ones by the
  // error received.
  ExigerAdministrateur();
  // 0 is accepted and means no kind; any other number must name a row, so an establishment cannot
  // be made to point at a kind that does not exist.
  BaseXiKS()->XiGenreEtablissement()->ControlerArticleExiste(ANumeroGenreEtablissement, true);
  ModifierLigne(ANumeroEtablissement, [&](TypeEtablissement& AEtablissement) {
    AEtablissement.NumeroGenreEtablissement = ANumeroGenreEtablissement;
  });
}

// The uniqueness of the number is not tested here: the table refuses a duplicate when
// ModifierLigne writes the row.
void TServiceEtablissement::ModifierNumeroRNE(uint32_t ANumeroEtablissement, const QString& ANumeroRNE) {
  ModifierLigne(ANumeroEtablissement, [&](TypeEtablissement& AEtablissement) { AEtablissement.NumeroRNE = ANumeroRNE; });
}

void TServiceEtablissement::ModifierCP(uint32_t ANumeroEtablissement, const QString& ACodePostal) {
  ModifierLigne(ANumeroEtablissement, [&](TypeEtablissement& AEtablissement) { AEtablissement.CP = ACodePostal; });
}

void TServiceEtablissement::ModifierVille(uint32_t ANumeroEtablissement, const QString& AVille) {
  ModifierLigne(ANumeroEtablissement, [&](TypeEtablissement& AEtablissement) { AEtablissement.Ville = AVille; });
}

void TServiceEtablissement::ModifierTelSecretariat(uint32_t ANumeroEtablissement, const QString& ATelSecretariat) {
  ModifierLigne(ANumeroEtablissement,
                [&](TypeEtablissement& AEtablissement) { AEtablissement.TelSecretariat = ATelSecretariat; });
}

void TServiceEtablissement::ModifierFax(uint32_t ANumeroEtablissement, const QString& AFax) {
  ModifierLigne(ANumeroEtablissement, [&](TypeEtablissement& AEtablissement) { AEtablissement.Fax = AFax; });
}

void TServiceEtablissement::ModifierOrigineConstruction(uint32_t ANumeroEtablissement,
                                                        TypeOrigineConstruction AOrigineConstruction) {
  // Checked before ModifierLigne, hence before the right: a value outside the enumeration gives
  // the range error whoever calls, with no row read.
  VerifierEnumeration(AOrigineConstruction);
  ModifierLigne(ANumeroEtablissement,
                [&](TypeEtablissement& AEtablissement) { AEtablissement.OrigineConstruction = AOrigineConstruction; });
}

void TServiceEtablissement::ModifierCheminExportVelmara(uint32_t ANumeroEtablissement,
                                                        const QString& ACheminExportVelmara) {
  ModifierLigne(ANumeroEtablissement, [&](TypeEtablissement& AEtablissement) {
    // Done inside the lambda because it needs the folder currently stored, known only once the row
    // is read. It compares old and new, since only a changed folder has to satisfy the rule on
    // export roots. A refusal throws before the assignment, and nothing is written.
    VerifierRepertoire(AEtablissement.CheminExportationVelmara, ACheminExportVelmara, TypeRacineTacheAuto::Export,
                       BaseXiKS()->Parametres(TypeParametresKS::pkExportVelmara));
    AEtablissement.CheminExportationVelmara = ACheminExportVelmara;
  });
}

void TServiceEtablissement::ModifierNumeroHebergement(uint32_t ANumeroEtablissement,
                                                      const QString& ANumeroHebergement) {
  ModifierLigne(ANumeroEtablissement,
                [&](TypeEtablissement& AEtablissement) { AEtablissement.NumeroHebergement = ANumeroHebergement; });
}

// --- kinds of establishment --------------------------------------------------------------

TServiceGenreEtablissement::TServiceGenreEtablissement(TListeProxiesServicesInvocables* AListeProxies,
                                                       TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiGenreEtablissement(),
                         IServiceGenreEtablissement::IID, LiaisonsGenreEtablissement) {}

std::span<const TypeLiaisonParametre> TServiceGenreEtablissement::LiaisonsDeclarees() {
  return LiaisonsGenreEtablissement;
}

// Every field comes from the caller's record, without the table's defaults, unlike Creer.
void TServiceGenreEtablissement::CreerSurModele(const TypeGenreEtablissement& AGenreEtablissement,
                                                uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerAdministrateur();
  TypeGenreEtablissement genre = AGenreEtablissement;
  // The model may be an existing row. With a model whose Ident is 7, the copy goes in with 0 and
  // ANumeroCree receives the number given by the table; row 7 is not touched.
  genre.Ident = 0;
  ANumeroCree = BaseXiKS()->XiGenreEtablissement()->CreerArticle(genre);
}

// Only the label is chosen by the caller; the rest of the row keeps the table's initial values.
void TServiceGenreEtablissement::Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerAdministrateur();
  TXiGenreEtablissement& genres = *BaseXiKS()->XiGenreEtablissement();
  TypeGenreEtablissement genre;
  genres.InitialiserNouvelArticle(genre);
  genre.Libelle = ALibelle;
  ANumeroCree = genres.CreerArticle(genre);
}

// The same steps as ModifierLigne, written out because that template works on the establishments'
// table.
void TServiceGenreEtablissement::ModifierLibelle(uint32_t ANumeroGenreEtablissement, const QString& ALibelle) {
  ExigerAdministrateur();
  TXiGenreEtablissement& genres = *BaseXiKS()->XiGenreEtablissement();
  VerifierArticleModifiable(&genres, ANumeroGenreEtablissement);
  TypeGenreEtablissement genre = genres.Lire(ANumeroGenreEtablissement);
  genre.Libelle = ALibelle;
  genres.ModifierArticle(ANumeroGenreEtablissement, genre);
}

void TServiceGenreEtablissement::Supprimer(uint32_t ANumeroGenreEtablissement) {
  ExigerAdministrateur();
  TXiGenreEtablissement& genres = *BaseXiKS()->XiGenreEtablissement();
  // This is where a kind still used by an establishment is refused, so the deletion below must not
  // be reached without it.
  VerifierArticleSupprimable(&genres, ANumeroGenreEtablissement);
  genres.SupprimerArticle(ANumeroGenreEtablissement);
}

// The strings are the keys of the creation table's rows: they must equal the class names written
// there, and RetirerServicesEtablissement must repeat them exactly to take the same makers out.
void EnregistrerServicesEtablissement() {
  EnregistrerFabriqueServiceKS("TServiceEtablissement", &FabriquerServiceEtablissement);
  EnregistrerFabriqueServiceKS("TServiceGenreEtablissement", &FabriquerServiceGenreEtablissement);
}

void RetirerServicesEtablissement() {
  RetirerFabriqueServiceKS("TServiceEtablissement");
  RetirerFabriqueServiceKS("TServiceGenreEtablissement");
}

// Counterparts of the KS_CLASSE_DECLAREE lines in the header: each class declared that way needs
// its own line here.
KS_CLASSE_DEFINIE(TServiceEtablissement)
KS_CLASSE_DEFINIE(TServiceGenreEtablissement)

}  // namespace ks
