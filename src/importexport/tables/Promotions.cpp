/*
 * Exports promotions with their TDs and options as rows, and imports such rows back. Export first
 * lists the resources to write, each promotion followed by its parts, then ProchainTupleExport
 * walks that list, fills the fields and numbers the row. Import handles one line at a time in
 * ValiderTuple: ChercherOuCreer finds or makes the resource, Transferer writes the values that
 * differ, and a promotion may then receive its coordinator. A simulation stops after checking the
 * coordinator. Fields that depend on the configuration may be null, and the code that fills or
 * reads them tests for it.
 */
#include "importexport/tables/Promotions.h"

#include <algorithm>
#include <array>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/text/ReglagesRegionaux.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsListes.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/product/ChampsExportRessources.h"
#include "importexport/product/FormatsImportExport.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ResultatsTableau.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsExportKS.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/RessourcesImport.h"
#include "model/interfaces/ServiceKS_Classe.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/ServiceKS_RessourceCursus.h"
#include "importexport/tables/ReferencesImport.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Periode.h"
#include "model/parametres/TempsGrille.h"
#include "model/calendrier/Calendrier.h"
#include "model/services/AccesseursServices.h"
#include "importexport/tables/Salles.h"
#include "model/base/BaseXiKS.h"
#include "model/caches/CacheEffectifCalcule.h"
#include "model/calendrier/Domaine.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// Each line makes an object called Promotions_RS_ followed by the second name. The view table
// keeps its address, and the text is obtained by calling it. The last two are messages of the
// import's coordinator check, not column labels.
KS_CHAINE_RESSOURCE(Promotions, LibNUMERO, "N° de la promotion")
KS_CHAINE_RESSOURCE(Promotions, LibCODE, "Code")
KS_CHAINE_RESSOURCE(Promotions, LibNOM, "Nom")
KS_CHAINE_RESSOURCE(Promotions, LibCOULEUR, "Couleur")
KS_CHAINE_RESSOURCE(Promotions, LibFAMILLES, "Famille")
KS_CHAINE_RESSOURCE(Promotions, LibEFFSAISI, "Effectif saisi")
KS_CHAINE_RESSOURCE(Promotions, LibMHJ, "Maxi Heures par jour")
KS_CHAINE_RESSOURCE(Promotions, LibMHH, "Maxi Heures Hebdomadaire")
KS_CHAINE_RESSOURCE(Promotions, LibANTAUX, "Occupation : Taux")
KS_CHAINE_RESSOURCE(Promotions, LibANDUREE, "Occupation : Durée de cours")
KS_CHAINE_RESSOURCE(Promotions, LibANVOL, "Occupation : Volume horaire")
KS_CHAINE_RESSOURCE(Promotions, LibCALENDRIER, "Calendrier")
KS_CHAINE_RESSOURCE(Promotions, LibLIBLONG, "Libellé long")
KS_CHAINE_RESSOURCE(Promotions, LibIDEXT, "UID-Identifiant")
KS_CHAINE_RESSOURCE(Promotions, LibNEWID, "Nouvel UID-Identifiant")
KS_CHAINE_RESSOURCE(Promotions, LibEmail, "Adresse e-mail")
KS_CHAINE_RESSOURCE(Promotions, LibIDELEVE, "Etudiants - UID-Identifiant")
KS_CHAINE_RESSOURCE(Promotions, LibPERTAUX, "Occ. période : Taux")
KS_CHAINE_RESSOURCE(Promotions, LibPERDUREE, "Occ. période : Durée")
KS_CHAINE_RESSOURCE(Promotions, LibPERVOL, "Occ. période : Volume")
KS_CHAINE_RESSOURCE(Promotions, LibCAnnuel, "Coût annuel")
KS_CHAINE_RESSOURCE(Promotions, LibCPeriode, "Coût de la période")
KS_CHAINE_RESSOURCE(Promotions, LibCODECURSUS, "Cursus - Code")
KS_CHAINE_RESSOURCE(Promotions, LibNOMCURSUS, "Cursus - Nom")
KS_CHAINE_RESSOURCE(Promotions, LibCALCURSUS, "Cursus - Période")
KS_CHAINE_RESSOURCE(Promotions, LibEFFCALC, "Effectif calculé")
KS_CHAINE_RESSOURCE(Promotions, LibNBENS, "Nombre d'enseignants")
KS_CHAINE_RESSOURCE(Promotions, LibCoordinateur, "Coordinateur")
KS_CHAINE_RESSOURCE(Promotions, LibCoordUid, "UID-Identifiant")
KS_CHAINE_RESSOURCE(Promotions, LibCoordNom, "Nom")
KS_CHAINE_RESSOURCE(Promotions, LibCoordPrenom, "Prénom")
KS_CHAINE_RESSOURCE(Promotions, EnseignantInexistant, "Cet enseignant n'existe pas")
KS_CHAINE_RESSOURCE(Promotions, CoordinateurDePromotionSeule, "Seules les promotions ont un coordinateur pédagogique")

namespace {

using G = TypeGenreRessource;
using C = TypeChampsRessource;

// A row of the constant table below. It points to the resource string instead of holding a text,
// so the text is asked for when a view is built. Libelle is null for a row that has nothing to
// display.
struct TLigneVuePromotion {
  const char* NomRef;
  const TChaineRessource* Libelle;
  int32_t Largeur;
};
// The order here is the order of the view. "Promotion" and "Coordinateur" are roots that
// ConstruireListeViewChamps looks up by these exact names to put sub-field rows in, and
// RangeeCalculee also decides by name, so renaming a row changes more than its label.
const TLigneVuePromotion cVuePromotions[] = {
    {"NUMERO", &Promotions_RS_LibNUMERO, 10},
    {"Promotion", nullptr, 0},
    {"CODE", &Promotions_RS_LibCODE, 16},
    {"NOM", &Promotions_RS_LibNOM, 50},
    {"COULEUR", &Promotions_RS_LibCOULEUR, 8},
    {"FAMILLES", &Promotions_RS_LibFAMILLES, 62},
    {"EFF_SAISI", &Promotions_RS_LibEFFSAISI, 8},
    {"MHJ", &Promotions_RS_LibMHJ, 8},
    {"MHH", &Promotions_RS_LibMHH, 8},
    {"AN_TAUX", &Promotions_RS_LibANTAUX, 8},
    {"AN_DUREE", &Promotions_RS_LibANDUREE, 8},
    {"AN_VOL", &Promotions_RS_LibANVOL, 16},
    {"CALENDRIER", &Promotions_RS_LibCALENDRIER, 30},
    {"LIBLONG", &Promotions_RS_LibLIBLONG, 73},
    {"ID_EXT", &Promotions_RS_LibIDEXT, 80},
    {"NEW_ID", &Promotions_RS_LibNEWID, 80},
    {"Email", &Promotions_RS_LibEmail, 100},
    {"ID_ELEVE", &Promotions_RS_LibIDELEVE, 80},
    {"PER_TAUX", &Promotions_RS_LibPERTAUX, 8},
    {"PER_DUREE", &Promotions_RS_LibPERDUREE, 8},
    {"PER_VOL", &Promotions_RS_LibPERVOL, 16},
    {"CAnnuel", &Promotions_RS_LibCAnnuel, 10},
    {"CPeriode", &Promotions_RS_LibCPeriode, 10},
    {"CODECURSUS", &Promotions_RS_LibCODECURSUS, 20},
    {"NOMCURSUS", &Promotions_RS_LibNOMCURSUS, 50},
    {"CALCURSUS", &Promotions_RS_LibCALCURSUS, 46},
    {"EFF_CALC", &Promotions_RS_LibEFFCALC, 8},
    {"NB_ENS", &Promotions_RS_LibNBENS, 8},
    {"Coordinateur", &Promotions_RS_LibCoordinateur, 0},
    {"CoordIDOuNom", nullptr, 0},
    {"CoordUid", &Promotions_RS_LibCoordUid, 80},
    {"CoordNom", &Promotions_RS_LibCoordNom, 50},
    {"CoordPrenom", &Promotions_RS_LibCoordPrenom, 30},
};

// The genres that belong to a partition of a promotion; the promotion itself is G::Classe.
bool EstPartie(G AGenre) { return AGenre == G::TD || AGenre == G::Option; }

}  // namespace

// Builds a new list at each call, which lets the callers blank or replace rows freely. A null
// label becomes an empty text.
std::vector<TypeViewImportExportChamp> VueChampsPromotions() {
  std::vector<TypeViewImportExportChamp> vue;
  vue.reserve(std::size(cVuePromotions));
  for (const TLigneVuePromotion& ligne : cVuePromotions)
    vue.push_back({QString::fromLatin1(ligne.NomRef), ligne.Libelle ? (*ligne.Libelle)() : QString(), ligne.Largeur});
  return vue;
}

// The export flags of a resource are on its relation with itself, found by giving the same genre
// and number on both sides. Without that relation the resource is left out, even of an automatic
// export. An automatic export asks for nothing more, while another one needs the resource to be
// both extracted and visible.
bool PromotionExportable(TBaseXiKS& ABase, uint32_t ARessource, bool AAutomatique) {
  TXiRelationRessources* relations = ABase.XiRelationRessources();
  const G genre = ABase.XiRessource()->Lire(ARessource).Genre;
  const uint32_t relation = relations->IdentParRessources(genre, ARessource, genre, ARessource);
  if (!relation) return false;
  if (AAutomatique) return true;
  const TypeRelationRessources r = relations->Lire(relation);
  return bool(r.EstExtrait) && bool(r.EstVisualisable);
}

// ---------------------------------------------------------------------------
// Export

KS_CLASSE_DEFINIE(TExportPromotion)

std::vector<TypeViewImportExportChamp> TExportPromotion::ConstruireListeViewChamps(bool AAutomatique) {
  std::vector<TypeViewImportExportChamp> vue = VueChampsPromotions();
  // An automatic export doesn't fill the computed columns. Their rows are replaced by empty ones
  // and not erased, so the other rows keep their places. This is done while the rows still have
  // the names of the table above.
  if (AAutomatique)
    for (TypeViewImportExportChamp& ligne : vue)
      if (RangeeCalculee(ligne.NomRef)) ligne = TypeViewImportExportChamp{};
  // The two replacements are chained: the list with the promotion's rows is the one in which the
  // coordinator's root is then looked up. The suffixes keep apart sub-fields that both roots have,
  // such as the name, the code and the UID.
  vue = TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Promotion"), QStringLiteral("_DIP"), vue);
  return TChampExportRessources::RemplacerRacineListeViewChamps(QStringLiteral("Coordinateur"), QStringLiteral("_ENS"),
                                                                vue);
}

// No display column is linked to a field of this table, so the list given by the caller comes back
// empty.
void TExportPromotion::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) {
  ANomsRef.clear();
}

// Declares the fields and keeps plain pointers to those that RemplirChamps and ProchainTupleExport
// use; Declarer takes over the objects. The inherited fields come first.
void TExportPromotion::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  IParametresConfiguration* configuration = base.ParametresConfiguration();
  // Without a configuration both options count as off, and the fields that depend on them are not
  // declared.
  const bool parEleves = configuration && configuration->GetGestionParEleves();
  const bool cursus = configuration && configuration->GetModulesEtCursusActives();
  // These small functions all take the path and then the column. The constructors of the KS fields
  // expect them the other way round, which the functions for durations, occupations and curricula
  // take care of.
  const auto chaine = [this](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportString>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  const auto entier = [this](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportInteger>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  const auto duree = [&](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportDureeKS>(base, false, QString::fromLatin1(AColonne), QString::fromLatin1(AChemin)));
  };
  const auto annuelle = [&](const char* AChemin, const char* AColonne) {
    return Declarer(std::make_unique<TChampExportOccAnnuelleKS>(base, false, QString::fromLatin1(AColonne),
                                                                QString::fromLatin1(AChemin)));
  };
  const auto periode = [&](const char* AChemin, const char* AColonne) {
    return Declarer(std::make_unique<TChampExportOccPeriodeKS>(base, false, QString::fromLatin1(AColonne),
                                                               QString::fromLatin1(AChemin)));
  };
  const auto cursusListe = [&](const char* AChemin, const char* AColonne) {
    return Declarer(
        std::make_unique<TChampExportCursusKS>(base, false, QString::fromLatin1(AColonne), QString::fromLatin1(AChemin)));
  };
  FNumero = chaine("NUMERO", "NUMERO");
  FPromotion = Declarer(std::make_unique<TChampExportPromotions>(
      QStringLiteral("Promotion"), TypeEnsembleChampsRessource{C::tresNomObjet, C::tresCouleur, C::tresUID, C::tresCode}));
  FPromotion->SetNomPromoComplet(true);
  FLibLong = Declarer(
      std::make_unique<TChampExportLibelleClasseKS>(base, false, QStringLiteral("LIBLONG"), QStringLiteral("LIBLONG")));
  FEffSaisi = entier("EFF_SAISI", "EFFSAISI");
  // Stays null when students are not managed; RemplirChamps tests it before writing, as it does
  // for FIdEleves.
  FEffCalc = parEleves ? entier("EFF_CALC", "EFFCALCU") : nullptr;
  FNbEns = entier("NB_ENS", "NB_ENS");
  FMHJ = duree("MHJ", "MHJ");
  FMHH = duree("MHH", "MHH");
  FAnTaux = annuelle("AN_TAUX", "OCCTAUX");
  FAnDuree = annuelle("AN_DUREE", "OCCDUREE");
  FAnVol = annuelle("AN_VOL", "OCCVOL");
  FPerTaux = periode("PER_TAUX", "OCCPETAUX");
  FPerDuree = periode("PER_DUREE", "OCCPEDUREE");
  FPerVol = periode("PER_VOL", "OCCPEVOL");
  Declarer(std::make_unique<TChampExportCoutKS>(base, false, QStringLiteral("COUT_AN"), QStringLiteral("CAnnuel")));
  Declarer(std::make_unique<TChampExportCoutKS>(base, false, QStringLiteral("COUT_PER"), QStringLiteral("CPeriode")));
  FIdEleves = parEleves ? Declarer(std::make_unique<TChampExportListeSimple>(QStringLiteral("ID_ELEVE"),
                                                                             QStringLiteral("UID_ETU"), false))
                        : nullptr;
  FFamilles = Declarer(std::make_unique<TChampExportFamillesKS>(base, true, TypeGenreFamilles::GF_Classes,
                                                                QStringLiteral("FAMILLE"), QStringLiteral("FAMILLES")));
  FCalendrier = chaine("CALENDRIER", "CALENDRIER");
  FEmail = chaine("Email", "EMAIL");
  // The three curriculum fields depend on the same option, so they are either all declared or all
  // null, and testing the first is enough.
  FCursusCode = cursus ? cursusListe("CODECURSUS", "CODECURSUS") : nullptr;
  FCursusNom = cursus ? cursusListe("NOMCURSUS", "NOMCURSUS") : nullptr;
  FCursusPeriode = cursus ? cursusListe("CALCURSUS", "PERIODCURS") : nullptr;
  FCoordinateur = Declarer(std::make_unique<TChampExportEnseignants>(
      QStringLiteral("Coordinateur"),
      TypeEnsembleChampsRessource{C::tresNom, C::tresPrenom, C::tresNomParamListe, C::tresUID, C::tresCode}));
}

// Prepares a run: resets the counters that ProchainTupleExport carries from one call to the next
// and builds FLesRelations, the resources in the order of the rows. Each promotion is followed by
// its parts, one partition after the other, and the numbering relies on this order.
void TExportPromotion::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  FCptData = 0;
  FCptSsLigne = 1;
  FPartition = 0;
  FCptPartition = 0;
  FCptTDOption = 1;
  FIndice = 0;
  FLesRelations.clear();
  TBaseXiKS& base = GetFXiBase();
  TXiRessource* ressources = base.XiRessource();
  TXiPartition* partitions = base.XiPartition();
  TXiRelationRessourcePartition* parties = base.XiRelationRessourcePartition();
  // The genre is the single field filled in the key, and 1 tells the index to compare just that
  // one. The promotions then come in the order of the rest of the index, name and code.
  TypeRessource cle{};
  cle.Genre = G::Classe;
  for (const uint32_t promotion : ressources->IndexGenreNomCode()->Numeros(cle, 1)) {
    // Going on to the next promotion here also leaves out its TDs and options, even those that
    // could be exported by themselves.
    if (!PromotionExportable(base, promotion, FSurExportAutomatique)) continue;
    FLesRelations.push_back(promotion);
    for (const uint32_t partition : partitions->IdentsParClasse(promotion)) {
      std::vector<TypeRessource> membres;
      // A relation may name a resource that no longer exists, so its presence is checked before it
      // is read.
      for (const uint32_t partie : parties->NumerosRessourcesDePartition(partition))
        if (ressources->ArticleExiste(partie)) membres.push_back(ressources->Lire(partie));
      // Within a partition the parts are grouped by genre, then ordered by name, and by code for
      // equal names. Whole records are sorted so that the comparison needs no further reads; their
      // numbers alone are kept afterwards.
      std::sort(membres.begin(), membres.end(), [](const TypeRessource& A, const TypeRessource& B) {
        if (A.Genre != B.Genre) return A.Genre < B.Genre;
        if (A.Nom != B.Nom) return A.Nom < B.Nom;
        return A.Code < B.Code;
      });
      for (const TypeRessource& membre : membres)
        if (EstPartie(membre.Genre) && PromotionExportable(base, membre.Ident, FSurExportAutomatique))
          FLesRelations.push_back(membre.Ident);
    }
  }
  // Progress is optional. The maximum is the number of resources and not of rows, since a resource
  // may take several rows when its families are written one to a row.
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FLesRelations.size()));
    FProgression->SetValeur(0);
  }
}

// Gives one row at each call and returns false when there is none left. A call either moves to the
// next resource or, with one family to a row, stays on the same one for its next family. FIndice
// is always one past the current resource, which is why it is read back at FIndice - 1.
bool TExportPromotion::ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) {
  const TOptionsFormatImportExport& format = ACible.GetOptionsFormat();
  const bool uneParLigne = format.OptionListe() == TypeFormatExportListe::tfelUneParLigne;
  // Repeating a resource makes sense just if the families column is exported; otherwise each
  // resource has one row even in this format.
  const bool parLigne = uneParLigne && ACorresp.ConcerneChamp(FFamilles);
  TBaseXiKS& base = GetFXiBase();
  bool nouvelle = true;
  // FCptData is 0 until the first row. That row is always a promotion, as InitialiserExport puts a
  // promotion before its parts, so the counters of the parts need no care here.
  if (FCptData < 1) {
    if (FLesRelations.empty()) return false;
    FCptData = 1;
    FIndice = 1;
  } else {
    if (parLigne) {
      // With three families, the calls give sub-rows 1, 2 and 3; the next one reaches 4, which is
      // over 3, so the counter returns to 1 and the export moves to the next resource. A resource
      // without families still has had its first row.
      ++FCptSsLigne;
      if (FCptSsLigne > FFamilles->GetNombreLignes())
        FCptSsLigne = 1;
      else
        nouvelle = false;
    }
    if (nouvelle) {
      if (FIndice >= int32_t(FLesRelations.size())) return false;
      const uint32_t suivante = FLesRelations[std::size_t(FIndice)];
      if (!base.XiRessource()->ArticleExiste(suivante)) return false;
      const G genre = base.XiRessource()->Lire(suivante).Genre;
      ++FIndice;
      // A new promotion takes the next number and resets the counters of its parts. FPartition
      // goes back to 0, so its first part will be seen as starting a partition.
      if (genre == G::Classe) {
        ++FCptData;
        FCptTDOption = 0;
        FCptPartition = 0;
        FPartition = 0;
      } else if (EstPartie(genre)) {
        // A change of partition is noticed by comparing with the previous part, which works
        // because the parts of a partition follow each other in the list. If promotion 2 has two
        // TDs in one partition and one in another, the numbers are 2, 2.1.1, 2.1.2 and 2.2.1.
        const uint32_t partition = base.XiRelationRessourcePartition()->NumeroPartitionDeRessource(suivante);
        if (partition != FPartition) {
          FCptTDOption = 0;
          ++FCptPartition;
          FPartition = partition;
        }
        ++FCptTDOption;
      } else {
        return false;
      }
    }
  }
  const uint32_t ressource = FLesRelations[std::size_t(FIndice - 1)];
  if (!base.XiRessource()->ArticleExiste(ressource)) return false;
  const bool estPromotion = base.XiRessource()->Lire(ressource).Genre == G::Classe;
  // The values are computed once for each resource. The following sub-rows reuse them, with just
  // the number rewritten.
  if (nouvelle) RemplirChamps(ressource, estPromotion, format);
  QString numero = estPromotion ? QString::number(FCptData)
                                : QStringLiteral("%1.%2.%3").arg(FCptData).arg(FCptPartition).arg(FCptTDOption);
  // The sub-row is padded to three digits, so the TD 2.1.1 gives 2.1.1.001. It is added as soon as
  // this format is chosen, even if the families aren't exported.
  if (uneParLigne) numero += QStringLiteral(".%1").arg(FCptSsLigne, 3, 10, QLatin1Char('0'));
  FNumero->SetVal(numero);
  if (FProgression) FProgression->SetValeur(uint32_t(FIndice));
  return true;
}

// Fills the fields for one resource. The field objects serve for all the rows, so each value must
// be either set again or cleared here; otherwise a row would show something of the resource before
// it.
void TExportPromotion::RemplirChamps(uint32_t ARessource, bool AEstPromotion, const TOptionsFormatImportExport& AFormat) {
  TBaseXiKS& base = GetFXiBase();
  const TypeRessource r = base.XiRessource()->Lire(ARessource);
  FPromotion->SetUneValeur(base, ARessource);
  FEffSaisi->SetVal(r.EffectifSaisi);
  if (FEffCalc) {
    // The computed number of students comes from a cache that the base may not have, in which case
    // 0 is written.
    TCacheEffectifCalcule* cache = base.GetCacheEffectifCalcule();
    FEffCalc->SetVal(cache ? int32_t(cache->Get(ARessource, cDomaineComplet)) : 0);
  }
  // The teachers are those of the resource's courses over the complete domain; the column gives
  // the size of that list.
  FNbEns->SetVal(int32_t(base.Requetes().Cours->ListeProfesseursDeRessourceDansDomaine(ARessource, cDomaineComplet).size()));
  // The record holds the two limits as numbers of slots, and the field does the conversion to a
  // duration.
  FMHJ->SetEnNombreDePlaces(r.MaxHeuresJour);
  FMHH->SetEnNombreDePlaces(r.MaxHeuresHebdo);
  // An automatic export skips these six computations, whose columns are blanked in its view. The
  // first argument chooses the measure, 0 for the volume, 1 for the rate and 2 for the duration,
  // and has the same meaning for the year and for the period.
  if (!FSurExportAutomatique) {
    const bool decimal = AFormat.DureeEnDecimal();
    FAnVol->SetValeur(0, ARessource, decimal);
    FAnTaux->SetValeur(1, ARessource, decimal);
    FAnDuree->SetValeur(2, ARessource, decimal);
    FPerVol->SetValeur(0, ARessource, decimal);
    FPerTaux->SetValeur(1, ARessource, decimal);
    FPerDuree->SetValeur(2, ARessource, decimal);
  }
  TXiCalendrier* calendriers = base.XiCalendrier();
  // The number may be 0, for no calendar, or name one that is no longer there; both give an empty
  // text and no read.
  FCalendrier->SetVal(r.NumeroCalendrier && calendriers->ArticleExiste(r.NumeroCalendrier)
                          ? calendriers->Lire(r.NumeroCalendrier).Libelle
                          : QString());
  FEmail->SetVal(r.Email);
  FLibLong->SetValeur(ARessource);
  FFamilles->SetValeur(AFormat, ARessource, -1);
  if (FCursusCode) {
    FCursusCode->SetValeurCode(ARessource);
    FCursusNom->SetValeurNom(ARessource);
    FCursusPeriode->SetValeurPeriode(ARessource);
  }
  if (FIdEleves) {
    // The loop below appends to the list, so it has to be emptied first, or the students of the
    // earlier rows would pile up.
    FIdEleves->InitialiserValeur();
    TXiEleve* eleves = base.XiEleve();
    for (const uint32_t eleve :
         base.Requetes().Eleves->ListeElevesDeRessourceDansDomaine(ARessource, cDomaineComplet, false))
      if (eleves->ArticleExiste(eleve)) FIdEleves->Val().Append(eleves->Lire(eleve).Identifiant);
  }
  // Cleared for each resource, because the field is filled just for a promotion that has a
  // coordinator. Without this, a TD would show the coordinator of the promotion above it.
  FCoordinateur->Effacer();
  if (AEstPromotion) {
    const uint32_t coordinateur = base.XiRelationCoordinateurPromotion()->NumeroCoordinateurDePromotion(ARessource);
    if (coordinateur) FCoordinateur->SetUneValeur(base, coordinateur);
  }
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TImportPromotion)

void TImportPromotion::DeclarerChamps() {
  // Tells whether the UID of an existing resource may be changed in this run. It decides whether
  // NEW_ID is declared, and Transferer asks the same question before it reads that field.
  const bool reserves = ChangementsReservesPermis();
  TImportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  // CLE groups the two ways to designate a resource, by UID or by name. The group owns its
  // sub-fields; AddSousChamp returns them under their general type, hence the casts, and the
  // members are just pointers into the group.
  auto* cle = Declarer(std::make_unique<TChampImportExport>(QStringLiteral("CLE"), true, TSousChampsImportExport{}));
  FIdent = static_cast<TChampImportString*>(
      cle->AddSousChamp(std::make_unique<TChampImportString>(QStringLiteral("ID_EXT"), false, 80)));
  FNom = static_cast<TChampImportDiplomeKS*>(
      cle->AddSousChamp(std::make_unique<TChampImportDiplomeKS>(QStringLiteral("NOM"), false, 50)));
  FNewId = reserves ? Declarer(std::make_unique<TChampImportString>(QStringLiteral("NEW_ID"), false, 80)) : nullptr;
  // The code has the same type as the name because it too may hold both a promotion's part and a
  // TD's or option's part. ChercherOuCreer tells it which genre to expect before reading them.
  FCode = Declarer(std::make_unique<TChampImportDiplomeKS>(QStringLiteral("CODE"), false, 16));
  FLibLong = Declarer(std::make_unique<TChampImportString>(QStringLiteral("LIBLONG"), false, 73));
  FCouleur = Declarer(std::make_unique<TChampImportCouleur>(QStringLiteral("COULEUR"), false));
  FFamille = Declarer(std::make_unique<TChampImportFamillesKS>(base, QStringLiteral("FAMILLES"), false,
                                                               TypeGenreFamilles::GF_Classes));
  FEffectif = Declarer(std::make_unique<TChampImportInteger>(QStringLiteral("EFF_SAISI"), false, 0, 99999));
  FMHJ = Declarer(std::make_unique<TChampImportDureeKS>(base, false, QStringLiteral("MHJ")));
  FMHH = Declarer(std::make_unique<TChampImportDureeKS>(base, false, QStringLiteral("MHH")));
  // The limits can't exceed what the time grid holds: a day's slots for the daily one, and that
  // number times the working days for the weekly one. With 40 slots a day and 5 days, they are 40
  // and 200. Without a grid no maximum is set here.
  if (ITempsGrille* temps = base.ParametresTemps()) {
    FMHJ->SetMaxEnNombreDePlaces(temps->GetPlacesParJour());
    FMHH->SetMaxEnNombreDePlaces(temps->GetPlacesParJour() * temps->JoursOuvres().Count());
  }
  FCalend = Declarer(std::make_unique<TChampImportString>(QStringLiteral("CALENDRIER"), false, 30));
  FEmail = Declarer(std::make_unique<TChampImportString>(QStringLiteral("Email"), false, 100));
  IParametresConfiguration* configuration = base.ParametresConfiguration();
  // Curricula exist as import fields just when the modules are active, so Transferer checks the
  // pointer to the names before it looks at the column.
  if (configuration && configuration->GetModulesEtCursusActives()) {
    auto* cursus =
        Declarer(std::make_unique<TChampImportExport>(QStringLiteral("CURSUS"), false, TSousChampsImportExport{}));
    FCursusCod = static_cast<TChampImportListe*>(
        cursus->AddSousChamp(std::make_unique<TChampImportListe>(QStringLiteral("CODECURSUS"), false, 20)));
    FCursusNom = static_cast<TChampImportListe*>(
        cursus->AddSousChamp(std::make_unique<TChampImportListe>(QStringLiteral("NOMCURSUS"), true, 50)));
    FCursusPer = static_cast<TChampImportListe*>(
        cursus->AddSousChamp(std::make_unique<TChampImportListe>(QStringLiteral("CALCURSUS"), false, 46)));
  }
  auto* coord =
      Declarer(std::make_unique<TChampImportExport>(QStringLiteral("Coordinateur"), false, TSousChampsImportExport{}));
  FCoordUid = static_cast<TChampImportString*>(
      coord->AddSousChamp(std::make_unique<TChampImportString>(QStringLiteral("CoordUid"), false, 80)));
  FCoordNom = static_cast<TChampImportString*>(
      coord->AddSousChamp(std::make_unique<TChampImportString>(QStringLiteral("CoordNom"), false, 50)));
  FCoordPrenom = static_cast<TChampImportString*>(
      coord->AddSousChamp(std::make_unique<TChampImportString>(QStringLiteral("CoordPrenom"), false, 30)));
}

// Runs before the first line. The families field needs the correspondence too, as it prepares its
// own part of the run.
void TImportPromotion::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  FFamille->InitialiserImport(ACorresp);
}

// Finds the coordinator that the line designates, or 0. A given UID decides alone: if nobody has
// it, the result is 0 and the name isn't tried. By name, the first name helps when its column is
// given.
uint32_t TImportPromotion::Coordinateur(const TCorrespondanceImport& ACorresp) const {
  TBaseXiKS& base = GetFXiBase();
  if (ChampDonne(ACorresp, FCoordUid)) return ChercherProfesseurParIdentifiant(base, Trim(FCoordUid->Val()));
  if (!ChampDonne(ACorresp, FCoordNom)) return 0;
  // The search has to report these two facts, but neither is used for a coordinator.
  bool homonyme = false;
  bool cree = false;
  return ChercherOuCreerProfesseurParNom(base, Trim(FCoordNom->Val()), QString(), false, 0,
                                         ChampDonne(ACorresp, FCoordPrenom) ? Trim(FCoordPrenom->Val()) : QString(),
                                         homonyme, cree);
}

// The simulation's check of the coordinator columns. It writes nothing and refuses nothing, but
// gives its findings to the handler, so without a handler there is nothing to do.
void TImportPromotion::VerifierCoordinateur(int32_t ANumeroLigne, const TCorrespondanceImport& ACorresp,
                                            const TypeHandlerImportExport& AHandlerErreur) const {
  if (!AHandlerErreur) return;
  const bool uid = ChampDonne(ACorresp, FCoordUid);
  const bool nom = ChampDonne(ACorresp, FCoordNom);
  const bool prenom = ChampDonne(ACorresp, FCoordPrenom);
  // A first name alone designates nobody. Code 2 is reported with the paths of the two columns of
  // which one is needed.
  if (prenom && !nom && !uid) {
    AHandlerErreur(2, FCoordPrenom, nullptr, ANumeroLigne, {FCoordNom->GetPath(), FCoordUid->GetPath()});
    return;
  }
  if (!nom && !uid) return;
  QString message;
  // An unknown teacher is reported before a wrong genre, and a line gets one message at most. The
  // genre is known here from the name column, so a line that gives just a UID isn't judged on it.
  if (!Coordinateur(ACorresp))
    message = Promotions_RS_EnseignantInexistant();
  else if (ChampDonne(ACorresp, FNom) && FNom->Genre() != G::Classe)
    message = Promotions_RS_CoordinateurDePromotionSeule();
  if (message.isEmpty()) return;
  // The message is repeated on each coordinator column that the line fills in, so that each of
  // these cells is marked. The handler takes a non-const object, hence the cast in this const
  // method.
  for (const TChampImportString* champ : {FCoordUid, FCoordNom, FCoordPrenom})
    if (ChampDonne(ACorresp, champ)) AHandlerErreur(33, const_cast<TChampImportString*>(champ), nullptr, ANumeroLigne, {message});
}

// Returns the resource of the line, or 0 when the line must be refused. The UID comes first, among
// promotions and then among TDs and options; the name is used if the UID is absent or unknown. The
// three flags tell what had to be created on the way.
uint32_t TImportPromotion::ChercherOuCreer(const TCorrespondanceImport& ACorresp, bool& APromotionCree,
                                           bool& APartitionCree, bool& APartieCree) {
  TBaseXiKS& base = GetFXiBase();
  const QString uid = ChampDonne(ACorresp, FIdent) ? Trim(FIdent->Val()) : QString();
  if (!uid.isEmpty()) {
    uint32_t trouvee = ChercherPromotionParIdentifiant(base, uid);
    if (!trouvee) trouvee = ChercherTDOuOptionParIdentifiant(base, uid);
    if (trouvee) return trouvee;
  }
  if (!ChampDonne(ACorresp, FNom)) return 0;
  // The written form of the name tells whether the line is about a promotion, a TD or an option.
  const G genre = FNom->Genre();
  QString codePromotion;
  QString codePartie;
  if (ChampDonne(ACorresp, FCode)) {
    // The code is split according to the genre found in the name, so this call must come before
    // Diplome and Partie are read.
    FCode->PreparerValeurCode(genre);
    codePromotion = FCode->Diplome();
    codePartie = FCode->Partie();
  }
  const uint32_t ressource =
      ChercherOuCreerRessourcePromotion(base, genre, FNom->Diplome(), codePromotion, FNom->Partition(), FNom->Partie(),
                                        codePartie, APartieCree, APartitionCree, APromotionCree);
  // The line's UID is known to nobody, yet the resource found by name already has one, so they are
  // two different resources. With UID "X9" and the name "P1", a stored P1 whose UID is "A1" gives
  // 0 and the line is refused. If P1 has no UID, or was just created, it is accepted.
  if (ressource && !uid.isEmpty() && base.XiRessource()->ArticleExiste(ressource) &&
      !base.XiRessource()->Lire(ressource).Identifiant.isEmpty())
    return 0;
  return ressource;
}

// Handles one line: finds or creates the resource, counts what was created, writes the values and
// then the coordinator. False refuses the line, and a failure never leaves this method as a
// standard exception or as one of the program's own.
bool TImportPromotion::ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                                    const TypeHandlerImportExport& AHandlerErreur) {
  // In a simulation the line is accepted whatever the check reports, and the return comes before
  // anything could be created.
  if (FEnSimulation) {
    VerifierCoordinateur(ANumeroLigne, ACorresp, AHandlerErreur);
    return true;
  }
  TBaseXiKS& base = GetFXiBase();
  try {
    bool promotionCree = false;
    bool partitionCree = false;
    bool partieCree = false;
    const uint32_t ressource = ChercherOuCreer(ACorresp, promotionCree, partitionCree, partieCree);
    if (!ressource || !base.XiRessource()->ArticleExiste(ressource)) return false;
    const G genre = base.XiRessource()->Lire(ressource).Genre;
    // The names under which the report counts creations and modifications.
    const QString entite = genre == G::Classe ? QStringLiteral("Diplome")
                           : genre == G::TD   ? QStringLiteral("TD")
                                              : QStringLiteral("Option");
    const bool cree = promotionCree || partitionCree || partieCree;
    // One line counts as one creation, that of the highest level: if the promotion, the partition
    // and the TD are all new, the promotion alone is counted.
    if (promotionCree)
      AjouterCreationEntite(QStringLiteral("Diplome"), true);
    else if (partitionCree)
      AjouterCreationEntite(QStringLiteral("Partition"), true);
    else if (partieCree)
      AjouterCreationEntite(entite, true);
    bool change = false;
    if (!Transferer(ACorresp, ressource, change)) return false;
    // A resource that was just created also has its values written, but it is already counted as a
    // creation, so it isn't counted again as modified.
    if (!cree && change) AjouterModificationEntite(entite, true);
    // Coordinators belong to promotions. For a TD or an option the columns are passed over here,
    // and the simulation is what reports them.
    if (genre == G::Classe) {
      const uint32_t coordinateur = Coordinateur(ACorresp);
      // Nothing is written if the line designates nobody or the coordinator already in place, so
      // importing the same line again changes nothing here.
      if (coordinateur &&
          coordinateur != base.XiRelationCoordinateurPromotion()->NumeroCoordinateurDePromotion(ressource)) {
        // The service works on a list of promotions; this one has a single element.
        const std::array<uint32_t, 1> classes{ressource};
        Ptr<IResultat> resultat;
        // Two ways to fail are covered: the protected call itself returning false, and a call that
        // ended normally but returned a result in error. A null result counts as a success.
        if (!AppelProtege([&] {
              resultat = ServiceDeBase<IServiceClasse>(base)->ModifierCoordinateurDuTableau(
                  classes, coordinateur, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
            }) ||
            (resultat && resultat->EstErreur()))
          return false;
        // Counts the promotion as modified when the coordinator is its sole change. If it was
        // created, or if Transferer changed something, it has been counted above.
        if (!cree && !change) AjouterModificationEntite(QStringLiteral("Diplome"), true);
      }
    }
    return true;
  } catch (const Exception&) {
    // An exception refuses this line and the run can go on with the next one.
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// Writes to the resource the values that the line gives, in numbered steps. Columns that aren't
// given leave the stored values alone. The first write refused by a service makes it return false,
// and AChange tells the caller whether to count a modification.
bool TImportPromotion::Transferer(const TCorrespondanceImport& ACorresp, uint32_t ARessource, bool& AChange) {
  TBaseXiKS& base = GetFXiBase();
  TXiRessource& ressources = *base.XiRessource();
  AChange = false;
  if (!ressources.ArticleExiste(ARessource)) return false;
  TypeRessource r = ressources.Lire(ARessource);
  const bool estPromotion = r.Genre == G::Classe;

  // 1. the UID, kept for an administrator's or an automatic import
  if (ChangementsReservesPermis()) {
    // Two reasons to write a UID: NEW_ID gives one that differs from the stored one, or the
    // resource has none and the line's ID_EXT provides its first. If both apply, NEW_ID is taken.
    const bool nouvelId = ChampDonne(ACorresp, FNewId) && FNewId->Val() != r.Identifiant;
    const bool premierId = ChampDonne(ACorresp, FIdent) && r.Identifiant.isEmpty();
    if (nouvelId || premierId) {
      const QString uid = nouvelId ? FNewId->Val() : FIdent->Val();
      // A UID must not be held twice among resources of the same kind, so its holder is looked for
      // among promotions for a promotion, and among TDs and options for a part.
      const uint32_t porteur = estPromotion ? ChercherPromotionParIdentifiant(base, uid)
                                            : ChercherTDOuOptionParIdentifiant(base, uid);
      if (porteur && porteur != ARessource) {
        // Another resource has this UID: it is counted under an entry of its own and not written,
        // and the line continues with its other fields.
        AjouterModificationEntite(QStringLiteral("ErrUid"), false);
      } else {
        if (!AppelProtege([&] { ProxyServiceRessource(base)->ModifierIdentifiant(ARessource, uid); })) return false;
        // The journal receives the kind of resource, its number and the word UID, but not the
        // value.
        JournaliserChangementReserve(estPromotion ? QStringLiteral("Diplome") : QStringLiteral("TD"), ARessource,
                                     QStringLiteral("UID"));
        // Read again because step 2 writes the whole record back. The copy made before this change
        // would bring the old UID back.
        r = ressources.Lire(ARessource);
      }
      AChange = true;
    }
  }

  // 2. the record's own fields, a value given and different
  const QString nom = ChampDonne(ACorresp, FNom) ? (estPromotion ? FNom->Diplome() : FNom->Partie()) : QString();
  // The name and the code may hold a promotion's part and a TD's part; the one that matches the
  // resource's own genre is taken.
  const QString code = ChampDonne(ACorresp, FCode) ? (estPromotion ? FCode->Diplome() : FCode->Partie()) : QString();
  // Stays 0 if the column isn't given or if no calendar has that label, and the resource then
  // keeps its calendar.
  uint32_t calendrier = 0;
  if (ChampDonne(ACorresp, FCalend)) calendrier = base.XiCalendrier()->NumeroParLibelle(Trim(FCalend->Val()));
  // A curriculum's period is looked up in a calendar, so the default one is used when the line
  // names none.
  const uint32_t calendrierCursus = calendrier ? calendrier : base.XiCalendrier()->NumeroCalendrierParDefaut();
  // The changes are gathered in the local record and written by a single call, or by none if each
  // value is the stored one.
  bool ecrire = false;
  // An empty code doesn't erase the stored one; the same goes for the name below.
  if (!code.isEmpty() && code != r.Code) {
    r.Code = code;
    ecrire = true;
  }
  if (!nom.isEmpty() && nom != r.Nom) {
    r.Nom = nom;
    ecrire = true;
  }
  if (ChampDonne(ACorresp, FCouleur) && FCouleur->Val() != r.Couleur) {
    r.Couleur = FCouleur->Val();
    ecrire = true;
  }
  if (ChampDonne(ACorresp, FEffectif) && FEffectif->Val() != r.EffectifSaisi) {
    r.EffectifSaisi = FEffectif->Val();
    ecrire = true;
  }
  // Compared in slots, the unit of the record, so two ways of writing the same duration are not
  // taken for a change.
  if (ChampDonne(ACorresp, FMHJ) && FMHJ->GetEnNombreDePlaces() != r.MaxHeuresJour) {
    r.MaxHeuresJour = FMHJ->GetEnNombreDePlaces();
    ecrire = true;
  }
  if (ChampDonne(ACorresp, FMHH) && FMHH->GetEnNombreDePlaces() != r.MaxHeuresHebdo) {
    r.MaxHeuresHebdo = FMHH->GetEnNombreDePlaces();
    ecrire = true;
  }
  if (calendrier && calendrier != r.NumeroCalendrier) {
    r.NumeroCalendrier = calendrier;
    ecrire = true;
  }
  if (ecrire) {
    // The service receives the complete record, including the fields the line doesn't mention;
    // this is why it was read from the table first.
    if (!AppelProtege([&] { ProxyServiceRessource(base)->Modifier(ARessource, r); })) return false;
    AChange = true;
  }
  // 3. the curricula
  if (FCursusNom && ChampDonne(ACorresp, FCursusNom)) TransfererCursus(ACorresp, ARessource, calendrierCursus);
  // 4. the long label
  if (ChampDonne(ACorresp, FLibLong)) {
    // The label isn't part of the record written above and has its own call. It is written
    // whenever the column is given, without a comparison with the stored label.
    if (!AppelProtege([&] { ProxyServiceRessource(base)->ModifierLibelleLong(ARessource, FLibLong->Val()); }))
      return false;
    AChange = true;
  }
  // 5. the e-mail
  if (ChampDonne(ACorresp, FEmail) && Trim(FEmail->Val()) != ressources.Lire(ARessource).Email) {
    // The address is trimmed both for the comparison and for the write, so spaces around an
    // unchanged address cause no write.
    if (!AppelProtege([&] { ProxyServiceRessource(base)->ModifierEmail(ARessource, Trim(FEmail->Val())); }))
      return false;
    AChange = true;
  }
  // 6. the families
  if (ChampDonne(ACorresp, FFamille)) FFamille->CreerEtAssocierFamilles(ARessource);
  return true;
}

// Links the resource to the curricula of the line. The names, the codes and the periods are three
// parallel lists: the third name goes with the third code and the third period. The codes and the
// periods are optional, the names are required by the caller.
void TImportPromotion::TransfererCursus(const TCorrespondanceImport& ACorresp, uint32_t ARessource,
                                        uint32_t ACalendrier) {
  TBaseXiKS& base = GetFXiBase();
  const bool codes = ChampDonne(ACorresp, FCursusCod);
  const bool periodes = ChampDonne(ACorresp, FCursusPer);
  // The names set the length that the other lists must have, when they are given.
  const int32_t nombre = FCursusNom->NbValeurs();
  // Lists of different lengths pair nothing safely: the curricula stay.
  if ((codes && FCursusCod->NbValeurs() != nombre) || (periodes && FCursusPer->NbValeurs() != nombre)) return;
  TXiRessourceCursus& lignes = *base.XiRessourceCursus();
  for (int32_t i = 0; i < nombre; ++i) {
    const QString nom = FCursusNom->GetValeur(i);
    // An empty name is skipped but still takes its place in the list, so the codes and periods
    // after it stay in front of their own names.
    if (nom.isEmpty()) continue;
    const QString code = codes ? FCursusCod->GetValeur(i) : QString();
    bool cree = false;
    const uint32_t cursus = ChercherOuCreerCursus(base, nom, code, cree);
    if (!cursus) continue;
    // A curriculum may have to be created because the line names it; it is counted apart from the
    // resource.
    if (cree) AjouterCreationEntite(QStringLiteral("Cursus"), false);
    // 0 stands for no period. It stays so if the column isn't given, if the cell is empty, if
    // there is no calendar, or if the calendar has no period with that label.
    uint32_t periode = 0;
    if (periodes && !FCursusPer->GetValeur(i).isEmpty() && ACalendrier)
      periode = base.XiPeriode()->NumeroParCalendrierEtLibelle(ACalendrier, FCursusPer->GetValeur(i));
    // The service's refusals leave the resource's curricula as they were.
    AppelProtege([&] {
      Ptr<IServiceRessourceCursus> service = ServiceDeBase<IServiceRessourceCursus>(base);
      uint32_t numero = 0;
      if (periode) {
        // A resource has one curriculum in a period. If it is already the right one nothing is
        // written, and the return leaves the protected function, not the loop. If it is another
        // one it is replaced, and if there is none the link is added.
        const uint32_t actuel = lignes.CursusDeRessourceEnPeriode(ARessource, periode);
        if (actuel == cursus) return;
        if (actuel)
          service->ModifierCursusDeRessourcePourPeriode(ARessource, cursus, periode);
        else
          service->AffecterUnCursusALaRessource(ARessource, cursus, periode, numero);
      } else {
        // Without a period the curriculum takes the place of those the resource had, so they are
        // removed before the link is added.
        service->EnleverTousLesCursusDeLaRessource(ARessource, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
        service->AffecterUnCursusALaRessource(ARessource, cursus, 0, numero);
      }
    });
  }
}

// Runs on the whole import and not on a line. The families created while the lines were handled
// were noted by the field, and are added to the report here.
void TImportPromotion::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {
  CompterCreationsFamilles(*FFamille);
}

}  // namespace ks
