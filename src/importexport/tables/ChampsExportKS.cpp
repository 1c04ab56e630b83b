/*
 * Turns record numbers of the base into the text, duration or list held by export fields. A
 * SetValeur-style method looks the record up and stores the result in FVal, and GetAs later
 * delivers it, with two classes adjusting the output there. Most text lookups share TexteDe and
 * RessourceDe, which treat number 0 and a missing row alike. List fields clear FVal and put
 * FCurrentIndex back to 0 before filling, so that reading starts again at the first entry. The
 * family field works differently: it computes its titles and values on request, by family rank.
 */
#include "importexport/tables/ChampsExportKS.h"

#include <algorithm>

#include "core/objects/ChainesRessources.h"
#include "core/text/Collation.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/product/FormatsImportExport.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesSites.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_Situation.h"
#include "model/tables/TableKS_SousFamille.h"

namespace ks {

KS_CHAINE_RESSOURCE(ChampsExportKS, IncoherenceSite, "<<Incohérence de site>>")

namespace {

using G = TypeGenreRessource;
using P = TypeParametreAffichage;

// The text AChamp of the row ANumero of ATable; empty without row.
template <class X, class T>
QString TexteDe(X* ATable, uint32_t ANumero, QString T::*AChamp) {
  // T is deduced from AChamp alone and the cast is unchecked, so the caller must pair a table with
  // a field of that table's own row type.
  if (ANumero == 0) return QString();
  const auto* rangee = static_cast<const T*>(ATable->GetDonneesArticle(ANumero));
  return rangee ? rangee->*AChamp : QString();
}

// Null stands for both number 0 and a missing row, which lets a caller tell "no resource" from a
// resource whose text is empty.
const TypeRessource* RessourceDe(TBaseXiKS& ABase, uint32_t ANumero) {
  return ANumero == 0 ? nullptr : static_cast<const TypeRessource*>(ABase.XiRessource()->GetDonneesArticle(ANumero));
}

}  // namespace

// Follows the chain from resource to partition to the partition's class, called the promotion
// here. Take a TD "G1" in partition "TP" of class "BTS": with APromotionEtPartition it gives
// "<BTS><TP>G1", or "<BTS>G1" when the partition has no name.
QString TexteRessourcePromotion(TBaseXiKS& ABase, uint32_t ARessource, bool AAvecCodes, bool APromotionSeule,
                                bool APromotionEtPartition) {
  const TypeRessource* r = RessourceDe(ABase, ARessource);
  if (!r) return QString();
  QString texte = AAvecCodes ? r->Code : r->Nom;
  // Only these two genres are looked up through a partition; any other resource returns its own
  // code or name, whatever the two promotion flags say.
  if (r->Genre != G::TD && r->Genre != G::Option) return texte;
  const uint32_t numeroPartition = ABase.XiRelationRessourcePartition()->NumeroPartitionDeRessource(ARessource);
  const auto* partition = numeroPartition == 0
                              ? nullptr
                              : static_cast<const TypePartition*>(ABase.XiPartition()->GetDonneesArticle(numeroPartition));
  // A non-null promotion implies a non-null partition, which is why the block below reads
  // partition->Nom without testing it again.
  const TypeRessource* promotion = partition ? RessourceDe(ABase, partition->NumeroClasse) : nullptr;
  if (APromotionEtPartition && promotion) {
    const QString prefixe = AAvecCodes ? promotion->Code : promotion->Nom;
    texte = partition->Nom.isEmpty() ? Format(QStringLiteral("<%s>%s"), prefixe, texte)
                                     : Format(QStringLiteral("<%s><%s>%s"), prefixe, partition->Nom, texte);
  }
  // Runs last, so it replaces the prefixed text when both flags are set. It gives the promotion's
  // code even when AAvecCodes is false; without a promotion the resource keeps its own text.
  if (APromotionSeule && promotion) texte = promotion->Code;
  return texte;
}

// ---------------------------------------------------------------------------

TChampExportStringBaseXiKS::TChampExportStringBaseXiKS(TBaseXiKS& ABase, bool AObligatoire, const QString& ALibelle,
                                                       const QString& ANom)
    : TChampExportString(ANom, ALibelle, AObligatoire), FBaseXiKS(&ABase) {}

// Site 0 or a missing row gives an empty text, so nothing of the previous record stays in FVal.
// The one-number lookups further down that use TexteDe behave the same way.
void TChampExportSiteKS::SetValeur(uint32_t ASite) { FVal = TexteDe(FBaseXiKS->XiSite(), ASite, &TypeSite::Nom); }

// Sums up the sites of a course over the given weeks: nothing for no site, the plain name for one,
// a bracketed list for several.
void TChampExportSiteKS::SetValeur(uint32_t ACours, const TypeDomaine& ADomaine) {
  FVal.clear();
  bool avecSalles = false, chevauchement = false;
  uint32_t sitePropre = 0;
  const TCardinalDynArray sites =
      FBaseXiKS->Requetes().Sites->ListeSitesDeCours(ACours, ADomaine, avecSalles, chevauchement, sitePropre);
  // An overlap reported by the query wins over the names: the fixed message is exported and the
  // sites found are not listed.
  if (chevauchement) {
    FVal = ChampsExportKS_RS_IncoherenceSite();
    return;
  }
  QStringList noms;
  // Number 0 and missing rows are left out before counting, so the list {0, 5} gives the plain
  // name of site 5 and no brackets.
  for (const uint32_t site : sites)
    if (const auto* rangee = site ? static_cast<const TypeSite*>(FBaseXiKS->XiSite()->GetDonneesArticle(site)) : nullptr)
      noms.append(rangee->Nom);
  // Sites "Nord" and "Sud" give "<<Nord, Sud>>"; the chevrons mark a value that is not a single
  // site name.
  if (noms.size() > 1)
    FVal = QStringLiteral("<<") + noms.join(QStringLiteral(", ")) + QStringLiteral(">>");
  else if (noms.size() == 1)
    FVal = noms.front();
}

void TChampExportProvinceKS::SetValeur(uint32_t ANumero) {
  FVal = TexteDe(FBaseXiKS->XiProvince(), ANumero, &TypeProvince::Nom);
}
void TChampExportProfessionKS::SetValeur(uint32_t ANumero) {
  FVal = TexteDe(FBaseXiKS->XiProfession(), ANumero, &TypeProfession::Libelle);
}
void TChampExportSituationKS::SetValeur(uint32_t ANumero) {
  FVal = TexteDe(FBaseXiKS->XiSituation(), ANumero, &TypeSituation::Libelle);
}
void TChampExportAdmissionKS::SetValeur(uint32_t ANumero) {
  FVal = TexteDe(FBaseXiKS->XiModaliteAdmission(), ANumero, &TypeModaliteAdmission::Libelle);
}
// Rooms and classes are both rows of the resource table, so this method and the next read the same
// field; neither checks the genre of the number it receives.
void TChampExportLibelleSalleKS::SetValeur(uint32_t ANumero) {
  FVal = TexteDe(FBaseXiKS->XiRessource(), ANumero, &TypeRessource::LibelleLong);
}
void TChampExportLibelleClasseKS::SetValeur(uint32_t ANumero) {
  FVal = TexteDe(FBaseXiKS->XiRessource(), ANumero, &TypeRessource::LibelleLong);
}

void TChampExportPortableKS::SetValeur(const TypeTelephonePortable& APortable, bool AAvecIndicatif) {
  FVal.clear();
  // Without the prefix the number goes out as it was entered, separators included, apart from the
  // outer spaces.
  if (!AAvecIndicatif) {
    FVal = Trim(APortable.Numero);
    return;
  }
  QString numero = Trim(APortable.Numero);
  // Separators have to go before the first character is dropped below, and so that the
  // international form is one unbroken run.
  for (const QChar c : {u' ', u'.', u'-'}) numero.remove(c);
  const QString indicatif = Trim(APortable.Indicatif);
  // If either part is missing the field stays empty; it does not fall back to the national number.
  if (numero.isEmpty() || indicatif.isEmpty()) return;
  // The first character of the number, the leading 0 of the national form, gives way to the
  // prefix: "01 99 00 12 34" with "33" becomes "+33199001234". A prefix already starting with "+"
  // does not get a second one.
  FVal = (indicatif.startsWith(u'+') ? QString() : QStringLiteral("+")) + indicatif + numero.mid(1);
}

void TChampExportOccAnnuelleKS::SetValeur(int32_t, uint32_t, bool) { FVal.clear(); }
void TChampExportOccPeriodeKS::SetValeur(int32_t, uint32_t, bool) { FVal.clear(); }

// Name and code variants both ask for the promotion and partition prefix. The flag switches the
// resource and its promotion between Nom and Code, while the partition part is a name in both.
void TChampExportDiplomeKS::SetNomDiplome(uint32_t ARessource) {
  FVal = TexteRessourcePromotion(*FBaseXiKS, ARessource, false, false, true);
}
void TChampExportDiplomeKS::SetCodeDiplome(uint32_t ARessource) {
  FVal = TexteRessourcePromotion(*FBaseXiKS, ARessource, true, false, true);
}

TChampExportSalleKS::TChampExportSalleKS(TBaseXiKS& ABase, bool AAvecGroupeSalle, const QString& ALibelle,
                                         const QString& ANom)
    : TChampExportStringBaseXiKS(ABase, false, ALibelle, ANom), FAvecGroupeSalle(AAvecGroupeSalle) {}

void TChampExportSalleKS::SetValeurNom(uint32_t ASalle) { SetValeurSalle(ASalle, false); }
void TChampExportSalleKS::SetValeurCode(uint32_t ASalle) { SetValeurSalle(ASalle, true); }

void TChampExportSalleKS::SetValeurSalle(uint32_t ASalle, bool AAvecCode) {
  const TypeRessource* salle = RessourceDe(*FBaseXiKS, ASalle);
  if (!salle) return;
  // Set before the group is looked up, so this text remains when the room has no group or when
  // groups are not wanted.
  FVal = AAvecCode ? salle->Code : salle->Nom;
  if (!FAvecGroupeSalle) return;
  // A room "B12" in the group "Labos" gives "<Labos>B12".
  if (const TypeRessource* groupe = RessourceDe(*FBaseXiKS, FBaseXiKS->Requetes().Salles->GetGroupeDeSalles(ASalle)))
    FVal = Format(QStringLiteral("<%s>%s"), groupe->Nom, salle->Nom);
}

// ---------------------------------------------------------------------------

TChampExportDureeKS::TChampExportDureeKS(TBaseXiKS& ABase, bool AAvecTexteSiDefaut, const QString& ALibelle,
                                         const QString& ANom)
    : TChampExportDuree(ANom, ALibelle, false), FBaseXiKS(&ABase), FAvecTexteSiDefaut(AAvecTexteSiDefaut) {}

// Converts grid places into seconds, then into a duration at 86400 units per day: 3 places at 2
// per hour make 3 * 3600 / 2 = 5400 seconds, or 1 h 30. The division is between integers, so a
// fraction of a second is cut off.
void TChampExportDureeKS::SetEnNombreDePlaces(int32_t ANombre) {
  ITempsGrille* temps = FBaseXiKS->ParametresTemps();
  int32_t placesParHeure = temps ? temps->GetPlacesParHeure() : 0;
  // Covers both missing time settings and a zero or negative count, and keeps the division below
  // from dividing by zero; one place then counts as one hour.
  if (placesParHeure <= 0) placesParHeure = 1;
  // The product is formed in 64 bits because it would pass the 32-bit limit from 596,524 places
  // on, even where the divided result fits.
  FVal = DureeDepuisUnites(86400.0, int32_t(int64_t(ANombre) * 3600 / placesParHeure));
}

void TChampExportDureeKS::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  // A value equal to the default leaves as an empty text instead of a formatted duration, but only
  // for fields built with this option.
  if (FAvecTexteSiDefaut && FVal == FValDefaut) {
    AVal = QString();
    return;
  }
  TChampExportDuree::GetAs(AVal, AFormat);
}

// ---------------------------------------------------------------------------

TChampExportListeSimpleBaseXiKS::TChampExportListeSimpleBaseXiKS(TBaseXiKS& ABase, bool AObligatoire,
                                                                 const QString& ALibelle, const QString& ANom)
    : TChampExportListeSimple(ANom, ALibelle, AObligatoire), FBaseXiKS(&ABase) {}

// The query fills two parallel lists: modules[i] belongs to cursus[i], and 0 there means no
// module. An entry reads "Cursus : Module", or just the cursus label when the module is 0 or its
// row is missing.
void TChampExportCursusCoursKS::SetValeurs(uint32_t ACours) {
  FVal.Clear();
  FCurrentIndex = 0;
  TCardinalDynArray cursus;
  TCardinalDynArray modules;
  FBaseXiKS->XiRelationCoursCursus()->CursusEtModulesDeCours(ACours, cursus, modules);
  for (std::size_t i = 0; i < cursus.size(); ++i) {
    // Testing the row's existence, not its text, drops a missing cursus but keeps one whose label
    // is empty.
    if (cursus[i] == 0 || !FBaseXiKS->XiCursus()->ArticleExiste(cursus[i])) continue;
    QString texte = TexteDe(FBaseXiKS->XiCursus(), cursus[i], &TypeCursus::Libelle);
    if (modules[i] != 0 && FBaseXiKS->XiModule()->ArticleExiste(modules[i]))
      texte += QStringLiteral(" : ") + TexteDe(FBaseXiKS->XiModule(), modules[i], &TypeModule::Libelle);
    FVal.Append(texte);
  }
  // The sort works on the composed text, so the module part also counts in the order. It must
  // follow the loop, since entries are appended in query order.
  FVal.SortInPlace([](const QString& A, const QString& B) { return ComparerTextes(A, B); });
}

void TChampExportCursusKS::SetValeurPeriode(uint32_t ARessource) { SetValeur(ARessource, Texte::Periode); }
void TChampExportCursusKS::SetValeurNom(uint32_t ARessource) { SetValeur(ARessource, Texte::Nom); }
void TChampExportCursusKS::SetValeurCode(uint32_t ARessource) { SetValeur(ARessource, Texte::Code); }

// Walks the resource's cursus lines in the order the table gives them, with no sort, unlike the
// course version above.
void TChampExportCursusKS::SetValeur(uint32_t ARessource, Texte ATexte) {
  FVal.Clear();
  FCurrentIndex = 0;
  TXiRessourceCursus& lignes = *FBaseXiKS->XiRessourceCursus();
  for (const uint32_t ligne : lignes.IdentsParRessource(ARessource)) {
    const TypeRessourceCursus rangee = lignes.Lire(ligne);
    if (ATexte == Texte::Periode) {
      // Lines without a valid period are skipped, not exported as blanks, so the period list can
      // be shorter than the cursus list of the same resource.
      if (rangee.NumeroPeriode == 0 || !FBaseXiKS->XiPeriode()->ArticleExiste(rangee.NumeroPeriode)) continue;
      FVal.Append(TexteDe(FBaseXiKS->XiPeriode(), rangee.NumeroPeriode, &TypePeriode::Libelle));
    } else {
      // Names and codes pass the same test, so for one resource the two lists have their entries
      // in the same order.
      if (rangee.NumeroCursus == 0 || !FBaseXiKS->XiCursus()->ArticleExiste(rangee.NumeroCursus)) continue;
      FVal.Append(TexteDe(FBaseXiKS->XiCursus(), rangee.NumeroCursus,
                          ATexte == Texte::Nom ? &TypeCursus::Libelle : &TypeCursus::Code));
    }
  }
}

// ---------------------------------------------------------------------------

TChampExportRessourcesCoursKS::TChampExportRessourcesCoursKS(TBaseXiKS& ABase, bool AObligatoire,
                                                             const QString& ALibelle, const QString& ANom)
    : TChampExportListe(ANom, ALibelle, AObligatoire), FBaseXiKS(&ABase) {}

// Fills the list for the CR_Diplomes category only; with any other category the field ends up
// empty, because the clearing comes before the test.
void TChampExportRessourcesCoursKS::SetValeurs(uint32_t ACours, const TypeDomaine& ADomaine,
                                               const TypeParametresAffichage& AParametres,
                                               TypeCategorieRessource ACategorie) {
  FVal.Clear();
  FCurrentIndex = 0;
  if (ACategorie != TypeCategorieRessource::CR_Diplomes) return;
  TXiRelationCours& liens = *FBaseXiKS->XiRelationCours();
  // Goes from the course's links in the given weeks to resource numbers, then lets the resource
  // index put them in its own order, so the order of the links does not show in the export.
  auto ressourcesDe = [&](const TypeGenresRessources& AGenres) {
    TCardinalDynArray ressources;
    for (const uint32_t lien : liens.IdentsParCoursGenresSurDomaine(ACours, AGenres, ADomaine))
      ressources.push_back(liens.Lire(lien).NumeroRessource);
    return FBaseXiKS->XiRessource()->IndexGenreNomPrenomCode()->TrierNumeros(ressources, true);
  };
  TCardinalDynArray ressources = ressourcesDe({G::Groupe});
  // Groups take precedence: a course with one group and two classes lists only the group, and
  // classes, TDs and options are looked up only when there is no group at all.
  if (ressources.empty()) ressources = ressourcesDe({G::Classe, G::TD, G::Option});
  // A copy, because the added flags concern group labels only; the tests below still read the
  // caller's parameters.
  TypeParametresAffichage pourGroupes = AParametres;
  pourGroupes.Inclure(P::PAI_SansValeurParDefaut);
  // Chevrons are kept only when the caller asked for the partition to be shown.
  if (!AParametres.Contient(P::PAI_Partition)) pourGroupes.Inclure(P::PAI_SansChevrons);
  for (const uint32_t numero : ressources) {
    const TypeRessource* r = RessourceDe(*FBaseXiKS, numero);
    // A number without a row still adds an empty entry, so it holds its place in the list.
    if (!r) {
      FVal.Append(QString());
      continue;
    }
    if (r->Genre == G::Groupe) {
      FVal.Append(FBaseXiKS->RequetesVisu().Groupe->Libelle(numero, pourGroupes, QStringLiteral(" - ")));
    } else if (FCapValley) {
      // Asks for codes and for the promotion alone: a TD or option comes out as the code of its
      // class, and a class as its own code.
      FVal.Append(TexteRessourcePromotion(*FBaseXiKS, numero, true, true, false));
    } else if ((r->Genre == G::TD || r->Genre == G::Option) && AParametres.Contient(P::PAI_CodeTDOpt)) {
      FVal.Append(r->Code);
    }
  }
}

// Rebuilds the options so that this field picks its own list layout: the OptionListe of AFormat is
// not carried over. Only the three settings copied here reach the base method, so any other option
// it should follow must be copied as well.
void TChampExportRessourcesCoursKS::GetAs(QVariant& AVal, const TOptionsFormatImportExport& AFormat) {
  // Null when the options are not of the KS kind; the resources then stay together in one list.
  const auto* optionsKS = dynamic_cast<const TOptionsFormatExportKS*>(&AFormat);
  TOptionsFormatImportExport format;
  format.SetTypeFormat(AFormat.TypeFormat());
  format.SetDureeEnDecimal(AFormat.DureeEnDecimal());
  format.SetSeparateurListe(AFormat.SeparateurListe());
  format.SetOptionListe(optionsKS && optionsKS->DeployerLesRessources ? TypeFormatExportListe::tfelUneParLigne
                                                                      : TypeFormatExportListe::tfelEnListe);
  TChampExportListe::GetAs(AVal, format);
}

// ---------------------------------------------------------------------------

TChampExportFamillesKS::TChampExportFamillesKS(TBaseXiKS& ABase, bool AToutesLesFamilles, TypeGenreFamilles AGenre,
                                               const QString& ALibelle, const QString& ANom)
    : TChampExportFamille(ANom, ALibelle, AToutesLesFamilles), FBaseXiKS(&ABase), FGenre(AGenre) {}

int32_t TChampExportFamillesKS::InitialiserNombreFamille() {
  return FBaseXiKS->XiFamille()->NombreFamillesDuGenre(FGenre);
}

// Titles exist only in the one-per-column layout; every other layout, or a genre without families,
// gets an empty list.
QStringList TChampExportFamillesKS::InitialiserSousChamps(const TOptionsFormatImportExport& AFormat) {
  QStringList titres;
  const int32_t nombre = InitialiserNombreFamille();
  if (nombre <= 0 || AFormat.OptionListe() != TypeFormatExportListe::tfelUneParColonne) return titres;
  TXiFamille* familles = FBaseXiKS->XiFamille();
  // Ranks start at 1, so three families are read as 1, 2 and 3; starting at 0 would miss the last
  // one.
  for (int32_t rang = 1; rang <= nombre; ++rang) {
    const uint32_t famille = familles->NumeroNiemeFamilleDuGenre(rang, FGenre);
    if (const auto* rangee = famille ? static_cast<const TypeFamille*>(familles->GetDonneesArticle(famille)) : nullptr)
      titres.append(rangee->Nom);
  }
  return titres;
}

// Lists the sub-families linking the resource to one family, chosen by its rank within the genre.
QStringList TChampExportFamillesKS::GetValeurParRang(uint32_t ANumRessource, int32_t ARang) {
  QStringList valeurs;
  TXiFamille* familles = FBaseXiKS->XiFamille();
  const int32_t nombre = InitialiserNombreFamille();
  // A rank outside 1 to nombre falls back to the first family: with three families, 0 and 4 both
  // read rank 1.
  const int32_t rang = ARang <= 0 || ARang > nombre ? 1 : ARang;
  const uint32_t famille = familles->NumeroNiemeFamilleDuGenre(rang, FGenre);
  const auto* rangee = famille ? static_cast<const TypeFamille*>(familles->GetDonneesArticle(famille)) : nullptr;
  if (!rangee) return valeurs;
  TXiSousFamille* sousFamilles = FBaseXiKS->XiSousFamille();
  for (const uint32_t sousFamille :
       FBaseXiKS->XiRelationFamille()->NumerosSousFamillesDeFamilleEtElement(famille, ANumRessource, FGenre)) {
    const QString nom = TexteDe(sousFamilles, sousFamille, &TypeSousFamille::Nom);
    // Sub-family "Interne" of family "Régime" gives "<Régime>Interne"; a sub-family without a row
    // or a name adds nothing.
    if (!nom.isEmpty()) valeurs.append(u'<' + rangee->Nom + u'>' + nom);
  }
  return valeurs;
}

// KS_CLASSE_DEFINIE goes with the KS_CLASSE_DECLAREE of a class, as in Calendriers.h, so a new
// field class declared that way needs its own line here.
KS_CLASSE_DEFINIE(TChampExportStringBaseXiKS)
KS_CLASSE_DEFINIE(TChampExportSiteKS)
KS_CLASSE_DEFINIE(TChampExportProvinceKS)
KS_CLASSE_DEFINIE(TChampExportProfessionKS)
KS_CLASSE_DEFINIE(TChampExportSituationKS)
KS_CLASSE_DEFINIE(TChampExportAdmissionKS)
KS_CLASSE_DEFINIE(TChampExportLibelleSalleKS)
KS_CLASSE_DEFINIE(TChampExportLibelleClasseKS)
KS_CLASSE_DEFINIE(TChampExportParenteKS)
KS_CLASSE_DEFINIE(TChampExportCoutKS)
KS_CLASSE_DEFINIE(TChampExportPortableKS)
KS_CLASSE_DEFINIE(TChampExportOccAnnuelleKS)
KS_CLASSE_DEFINIE(TChampExportOccPeriodeKS)
KS_CLASSE_DEFINIE(TChampExportDiplomeKS)
KS_CLASSE_DEFINIE(TChampExportSalleKS)
KS_CLASSE_DEFINIE(TChampExportListeSimpleBaseXiKS)
KS_CLASSE_DEFINIE(TChampExportCursusCoursKS)
KS_CLASSE_DEFINIE(TChampExportCursusKS)
KS_CLASSE_DEFINIE(TChampExportDureeKS)
KS_CLASSE_DEFINIE(TChampExportRessourcesCoursKS)
KS_CLASSE_DEFINIE(TChampExportFamillesKS)

}  // namespace ks
