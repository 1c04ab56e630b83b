/*
 * Exports the rooms of the base to lines of text fields and imports such lines back into rooms,
 * both directions sharing one table of columns. On export, InitialiserExport lists the rooms of an
 * automatic run, then ProchainTupleExport steps through the list and has RemplirChamps load the
 * fields when a new room is reached. On import, ValiderTuple finds or creates the room a line
 * names and TransfererSalle writes the differing values to it through the services. DeclarerChamps
 * must have run first in both directions, as it sets the field pointers the other methods use. The
 * site field stays null when sites are not in use, so its uses are guarded.
 */
#include "importexport/tables/Salles.h"

#include <algorithm>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/engine/ChampsExport.h"
#include "importexport/engine/ChampsImport.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/tables/AppelProtege.h"
#include "importexport/tables/ChampsExportKS.h"
#include "importexport/tables/ChampsImportKS.h"
#include "importexport/tables/ReferencesImport.h"
#include "importexport/tables/RessourcesImport.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_CoutHoraire.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/AccesseursServices.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// Each of these strings becomes an object named Salles_RS_ plus the second argument. cVueSalles
// takes its address, so renaming one means changing its row there too.
KS_CHAINE_RESSOURCE(Salles, LibNUMERO, "N° de salle")
KS_CHAINE_RESSOURCE(Salles, LibCODE, "Code")
KS_CHAINE_RESSOURCE(Salles, LibNOM, "Nom")
KS_CHAINE_RESSOURCE(Salles, LibLIBLONG, "Libellé long")
KS_CHAINE_RESSOURCE(Salles, LibFAMILLES, "Famille")
KS_CHAINE_RESSOURCE(Salles, LibDeporte, "ZOL déporté")
KS_CHAINE_RESSOURCE(Salles, LibIDCNX, "Identifiant de connexion")
KS_CHAINE_RESSOURCE(Salles, LibMdp, "Mot de passe")
KS_CHAINE_RESSOURCE(Salles, LibJourHebdo, "journalier ou hebdomadaire")
KS_CHAINE_RESSOURCE(Salles, LibCAPACITE, "Capacité")
KS_CHAINE_RESSOURCE(Salles, LibNOMBRE, "Nombre")
KS_CHAINE_RESSOURCE(Salles, LibIDEXT, "UID-Identifiant")
KS_CHAINE_RESSOURCE(Salles, LibNEWID, "Nouvel UID-Identifiant")
KS_CHAINE_RESSOURCE(Salles, LibANTAUX, "Occupation : Taux")
KS_CHAINE_RESSOURCE(Salles, LibANDUREE, "Occupation : Durée de cours")
KS_CHAINE_RESSOURCE(Salles, LibANVOL, "Occupation : Volume horaire")
KS_CHAINE_RESSOURCE(Salles, LibPERTAUX, "Occ. période : Taux")
KS_CHAINE_RESSOURCE(Salles, LibPERDUREE, "Occ. période : Durée")
KS_CHAINE_RESSOURCE(Salles, LibPERVOL, "Occ. période : Volume")
KS_CHAINE_RESSOURCE(Salles, LibCOUT, "Coût horaire")
KS_CHAINE_RESSOURCE(Salles, LibCAnnuel, "Coût annuel")
KS_CHAINE_RESSOURCE(Salles, LibCPeriode, "Coût de la période")
KS_CHAINE_RESSOURCE(Salles, LibPROPRIO, "Propriétaire")
KS_CHAINE_RESSOURCE(Salles, LibSITE, "Site")
KS_CHAINE_RESSOURCE(Salles, LibAVECRESA, "Accessible réservation")
KS_CHAINE_RESSOURCE(Salles, LibTEL, "Téléphone de la salle")
KS_CHAINE_RESSOURCE(Salles, LibMEMO, "Mémo")

struct TLigneVueSalle {
  // Compared exactly, case included, by RangeeCalculee: "CAnnuel" would not match if it were
  // written "CANNUEL".
  const char* NomRef;
  // A pointer to the string resource rather than its text: the label is only obtained when
  // VueChampsSalles calls it.
  const TChaineRessource* Libelle;
  int32_t Largeur;
};
// The row order is the order of the view. The widths of CODE (16), NOM (50), LIBLONG (73), ID_EXT
// and NEW_ID (80), PROPRIO (32), SITE (30) and TEL (20) are the same numbers
// TImportSalle::DeclarerChamps gives its fields, so change both together.
const TLigneVueSalle cVueSalles[] = {
    {"NUMERO", &Salles_RS_LibNUMERO, 10},
    {"CODE", &Salles_RS_LibCODE, 16},
    {"NOM", &Salles_RS_LibNOM, 50},
    {"LIBLONG", &Salles_RS_LibLIBLONG, 73},
    {"FAMILLES", &Salles_RS_LibFAMILLES, 62},
    {"Deporte", &Salles_RS_LibDeporte, 0},
    {"ID_CNX", &Salles_RS_LibIDCNX, 80},
    {"Mdp", &Salles_RS_LibMdp, 50},
    {"JourHebdo", &Salles_RS_LibJourHebdo, 30},
    {"CAPACITE", &Salles_RS_LibCAPACITE, 8},
    {"NOMBRE", &Salles_RS_LibNOMBRE, 8},
    {"ID_EXT", &Salles_RS_LibIDEXT, 80},
    {"NEW_ID", &Salles_RS_LibNEWID, 80},
    {"AN_TAUX", &Salles_RS_LibANTAUX, 8},
    {"AN_DUREE", &Salles_RS_LibANDUREE, 8},
    {"AN_VOL", &Salles_RS_LibANVOL, 16},
    {"PER_TAUX", &Salles_RS_LibPERTAUX, 8},
    {"PER_DUREE", &Salles_RS_LibPERDUREE, 8},
    {"PER_VOL", &Salles_RS_LibPERVOL, 16},
    {"COUT", &Salles_RS_LibCOUT, 8},
    {"CAnnuel", &Salles_RS_LibCAnnuel, 10},
    {"CPeriode", &Salles_RS_LibCPeriode, 10},
    {"PROPRIO", &Salles_RS_LibPROPRIO, 32},
    {"SITE", &Salles_RS_LibSITE, 30},
    {"AVECRESA", &Salles_RS_LibAVECRESA, 8},
    {"TEL", &Salles_RS_LibTEL, 20},
    {"MEMO", &Salles_RS_LibMEMO, 255},
};

namespace {

using G = TypeGenreRessource;


// Builds a field to be handed straight to Declarer or AddSousChamp, which take the ownership; the
// raw pointers kept in the F members do not own their field.
template <class T, class... A>
std::unique_ptr<T> ChampSalle(A&&... AArguments) {
  return std::make_unique<T>(std::forward<A>(AArguments)...);
}

}  // namespace

// Tells the columns computed from occupancy and cost totals from those read in the room's record.
// An automatic export offers none of the eight.
bool RangeeCalculee(const QString& ANomRef) {
  static const QStringList cCalculees = {"AN_TAUX",  "AN_DUREE", "AN_VOL",  "PER_TAUX",
                                         "PER_DUREE", "PER_VOL", "CAnnuel", "CPeriode"};
  return cCalculees.contains(ANomRef);
}

std::vector<TypeViewImportExportChamp> VueChampsSalles() {
  std::vector<TypeViewImportExportChamp> vue;
  vue.reserve(std::size(cVueSalles));
  for (const TLigneVueSalle& ligne : cVueSalles)
    vue.push_back({QString::fromLatin1(ligne.NomRef), (*ligne.Libelle)(), ligne.Largeur});
  return vue;
}

// False as well when the base has no site parameters or they are of another type, since the
// dynamic_cast then gives null.
bool SitesUtilises(TBaseXiKS& ABase) {
  const auto* sites = dynamic_cast<TParametresSite*>(ABase.Parametres(TypeParametresKS::pkSite));
  return sites && sites->GestionSitesActive();
}

// ---------------------------------------------------------------------------
// Export

KS_CLASSE_DEFINIE(TExportSalle)

std::vector<TypeViewImportExportChamp> TExportSalle::ConstruireListeViewChamps(bool AAutomatique) {
  std::vector<TypeViewImportExportChamp> vue = VueChampsSalles();
  // The computed rows are blanked, not erased, so the rows after them keep their index: the view
  // still has 27 entries, 8 of them empty.
  if (AAutomatique)
    for (TypeViewImportExportChamp& ligne : vue)
      if (RangeeCalculee(ligne.NomRef)) ligne = TypeViewImportExportChamp{};
  return vue;
}

// No reference name is ever proposed from a displayed column's title, whatever the title.
void TExportSalle::GetNomRefChampsParNomColonneAffichage(const QString&, QStringList& ANomsRef) { ANomsRef.clear(); }

void TExportSalle::DeclarerChamps() {
  TExportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  // AChemin is the reference name known to the view, AColonne the default column: the identifier
  // is ID_EXT in the view and UID in the exported file.
  const auto chaine = [this](const char* AChemin, const char* AColonne) {
    return Declarer(ChampSalle<TChampExportString>(QString::fromLatin1(AChemin), QString::fromLatin1(AColonne), false));
  };
  FNumero = chaine("NUMERO", "NUMERO");
  FIdent = chaine("ID_EXT", "UID");
  FCode = Declarer(ChampSalle<TChampExportSalleKS>(base, false, QStringLiteral("CODE"), QStringLiteral("CODE")));
  FNom = Declarer(ChampSalle<TChampExportSalleKS>(base, false, QStringLiteral("NOM"), QStringLiteral("NOM")));
  FLibLong = Declarer(ChampSalle<TChampExportLibelleSalleKS>(base, false, QStringLiteral("LIBLONG"), QStringLiteral("LIBLONG")));
  // The order of the two names depends on the field class: here, as for the occupancy and cost
  // fields, the column comes first and the view's name second, while TChampExportString,
  // TChampExportInteger and TChampExportDouble take the view's name first. Swapping them would
  // compile without a word.
  FFamilles = Declarer(ChampSalle<TChampExportFamillesKS>(base, true, TypeGenreFamilles::GF_Salles, QStringLiteral("FAMILLE"),
                                                     QStringLiteral("FAMILLES")));
  FCapacite = Declarer(ChampSalle<TChampExportInteger>(QStringLiteral("CAPACITE"), QStringLiteral("CAPA"), false));
  FNombre = Declarer(ChampSalle<TChampExportInteger>(QStringLiteral("NOMBRE"), QStringLiteral("NBOCC"), false));
  FTel = chaine("TEL", "TELEPHONE");
  FMemo = chaine("MEMO", "MEMO");
  // Takes its arguments in the order of the chaine helper and swaps them for the constructor, so
  // the calls below all read view name, then column.
  const auto annuelle = [&](const char* AChemin, const char* AColonne) {
    return Declarer(
        ChampSalle<TChampExportOccAnnuelleKS>(base, false, QString::fromLatin1(AColonne), QString::fromLatin1(AChemin)));
  };
  const auto periode = [&](const char* AChemin, const char* AColonne) {
    return Declarer(
        ChampSalle<TChampExportOccPeriodeKS>(base, false, QString::fromLatin1(AColonne), QString::fromLatin1(AChemin)));
  };
  FAnTaux = annuelle("AN_TAUX", "OCCTAUX");
  FAnDuree = annuelle("AN_DUREE", "OCCDUREE");
  FAnVol = annuelle("AN_VOL", "OCCVOL");
  FPerTaux = periode("PER_TAUX", "OCCPETAUX");
  FPerDuree = periode("PER_DUREE", "OCCPEDUREE");
  FPerVol = periode("PER_VOL", "OCCPEVOL");
  FCout = Declarer(ChampSalle<TChampExportDouble>(QStringLiteral("COUT"), QStringLiteral("COUT"), false));
  Declarer(ChampSalle<TChampExportCoutKS>(base, false, QStringLiteral("COUT_AN"), QStringLiteral("CAnnuel")));
  Declarer(ChampSalle<TChampExportCoutKS>(base, false, QStringLiteral("COUT_PER"), QStringLiteral("CPeriode")));
  FProprio = chaine("PROPRIO", "PROP");
  FResa = Declarer(ChampSalle<TChampExportBoolean>(QStringLiteral("AVECRESA"), QStringLiteral("AVECRESA"), false));
  // Null when sites are not in use: the column is then not declared at all, and RemplirChamps
  // tests the pointer.
  FSite = SitesUtilises(base)
              ? Declarer(ChampSalle<TChampExportSiteKS>(base, false, QStringLiteral("SITE"), QStringLiteral("SITE")))
              : nullptr;
}

void TExportSalle::InitialiserExport(TCibleExport&) {
  TChampImportExport::SetLocaleMode(LocaleUtilisateur());
  // The room counter is one-based and starts before the first room, so the first advance brings it
  // to 1, which is index 0 of the list.
  FCptData = 0;
  FCptSsLigne = 1;
  FListeSalles.clear();
  if (FSurExportAutomatique) {
    // Only the genre of the key is filled in, so the index yields the rooms alone, in its own
    // order of name and code.
    TypeRessource cle{};
    cle.Genre = G::Salle;
    const TCardinalDynArray salles = GetFXiBase().XiRessource()->IndexGenreNomCode()->Numeros(cle, 1);
    FListeSalles.assign(salles.begin(), salles.end());
  }
  if (FProgression) {
    FProgression->SetValeurMax(uint32_t(FListeSalles.size()));
    FProgression->SetValeur(0);
  }
}

bool TExportSalle::ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) {
  const TOptionsFormatImportExport& format = ACible.GetOptionsFormat();
  // A room is spread over several lines only when the format asks for one item per line and the
  // families column is really exported; otherwise the extra lines would have nothing to tell them
  // apart.
  const bool parLigne =
      format.OptionListe() == TypeFormatExportListe::tfelUneParLigne && ACorresp.ConcerneChamp(FFamilles);
  // Must come before RemplirChamps: the number of lines passed is that of the room loaded last,
  // which decides whether to stay on it or go to the next.
  const bool nouvelleSalle = AvancerLigneExport(FCptData, FCptSsLigne, parLigne, FFamilles->GetNombreLignes());
  // Tested before the list is indexed: with 3 rooms, a counter of 3 reads index 2 and a counter of
  // 4 ends the export.
  if (FCptData > int32_t(FListeSalles.size())) return false;
  // On a further line of the same room the fields are not loaded again; only the number below is
  // set anew.
  if (nouvelleSalle) RemplirChamps(FListeSalles[std::size_t(FCptData - 1)], format);
  // The numbering follows the format option alone, not parLigne, so the style of the numbers does
  // not depend on whether the families are exported.
  FNumero->SetVal(TexteNumeroLigne(FCptData, FCptSsLigne, format.OptionListe() == TypeFormatExportListe::tfelUneParLigne));
  return true;
}

// Loads the fields for one room. Some fields take a value of the record read here, others take the
// room's number and look up their own text.
void TExportSalle::RemplirChamps(uint32_t ASalle, const TOptionsFormatImportExport& AFormat) {
  TBaseXiKS& base = GetFXiBase();
  const TypeRessource salle = base.XiRessource()->Lire(ASalle);
  FIdent->SetVal(salle.Identifiant);
  FCode->SetValeurCode(ASalle);
  FNom->SetValeurNom(ASalle);
  FLibLong->SetValeur(ASalle);
  FFamilles->SetValeur(AFormat, ASalle, -1);
  FCapacite->SetVal(salle.EffectifSaisi);
  FNombre->SetVal(salle.NombreSalles);
  FTel->SetVal(salle.Telephone.Fixe);
  QString memo = salle.Memo;
  // Line breaks become spaces so that the memo holds on one line. The pair is replaced first:
  // "a\r\nb" gives "a b", whereas replacing the single characters first would leave two spaces.
  memo.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' ').replace(u'\r', u' ');
  FMemo->SetVal(memo);
  // Occupancy is left out of an automatic export, in step with the rows ConstruireListeViewChamps
  // blanks. The first argument picks the figure: 0 the volume, 1 the rate, 2 the duration, for the
  // year and for the period alike.
  if (!FSurExportAutomatique) {
    const bool decimal = AFormat.DureeEnDecimal();
    FAnVol->SetValeur(0, ASalle, decimal);
    FAnTaux->SetValeur(1, ASalle, decimal);
    FAnDuree->SetValeur(2, ASalle, decimal);
    FPerVol->SetValeur(0, ASalle, decimal);
    FPerTaux->SetValeur(1, ASalle, decimal);
    FPerDuree->SetValeur(2, ASalle, decimal);
  }
  TXiCoutHoraire* couts = base.XiCoutHoraire();
  // A room without a cost, or whose cost record no longer exists, is exported as 0.0; the
  // existence test keeps Lire from being called on a missing record.
  FCout->SetVal(salle.CoutHoraire && couts->ArticleExiste(salle.CoutHoraire) ? couts->Lire(salle.CoutHoraire).Valeur
                                                                               : 0.0);
  FProprio->SetVal(salle.Proprietaire ? base.XiCopieUtilisateur()->NomComplet(salle.Proprietaire) : QString());
  FResa->SetVal(bool(salle.AccessibleALAReservation));
  if (FSite) FSite->SetValeur(salle.NumeroSite);
}

// ---------------------------------------------------------------------------
// Import

KS_CLASSE_DEFINIE(TImportSalle)

void TImportSalle::DeclarerChamps() {
  // Whether the reserved columns are offered is known before the base
  // clears the automatic flag (the registry sets it again for the run).
  const bool reserves = ChangementsReservesPermis();
  TImportKS::DeclarerChamps();
  TBaseXiKS& base = GetFXiBase();
  // The identifier and the name are optional parts of one required key, so a line may give either.
  // ValiderTuple turns down a line where both are empty.
  auto* cle = Declarer(std::make_unique<TChampImportExport>(QStringLiteral("CLE"), true, TSousChampsImportExport{}));
  FIdent = static_cast<TChampImportString*>(
      cle->AddSousChamp(ChampSalle<TChampImportString>(QStringLiteral("ID_EXT"), false, 80)));
  // This field type yields two parts, Salle() for the room and Groupe() for its room group. NOM
  // and CODE both use it, so one line can describe the room and the group it belongs to.
  FNom = static_cast<TChampImportSalle*>(cle->AddSousChamp(ChampSalle<TChampImportSalle>(QStringLiteral("NOM"), false, 50)));
  // Null when reserved changes were not permitted at declaration. TransfererSalle reads it only
  // after asking ChangementsReservesPermis again.
  FNewId = reserves ? Declarer(ChampSalle<TChampImportString>(QStringLiteral("NEW_ID"), false, 80)) : nullptr;
  FCode = Declarer(ChampSalle<TChampImportSalle>(QStringLiteral("CODE"), false, 16));
  FLibLong = Declarer(ChampSalle<TChampImportString>(QStringLiteral("LIBLONG"), false, 73));
  FFamille = Declarer(ChampSalle<TChampImportFamillesKS>(base, QStringLiteral("FAMILLES"), false, TypeGenreFamilles::GF_Salles));
  FCapacite = Declarer(ChampSalle<TChampImportInteger>(QStringLiteral("CAPACITE"), false, 0, 99999));
  FNombre = Declarer(ChampSalle<TChampImportInteger>(QStringLiteral("NOMBRE"), false, 0, 99, 1));
  FCout = Declarer(ChampSalle<TChampImportDouble>(QStringLiteral("COUT"), false));
  FTel = Declarer(ChampSalle<TChampImportTelephone>(QStringLiteral("TEL"), false, 20));
  FMemo = Declarer(ChampSalle<TChampImportString>(QStringLiteral("MEMO"), false));
  FProprio = Declarer(ChampSalle<TChampImportProprietaireKS>(base, -1, 32, false, QStringLiteral("PROPRIO")));
  FResa = Declarer(ChampSalle<TChampImportBoolean>(QStringLiteral("AVECRESA"), false));
  FSite = SitesUtilises(base) ? Declarer(ChampSalle<TChampImportString>(QStringLiteral("SITE"), false, 30)) : nullptr;
}

void TImportSalle::InitialiserImport(TCorrespondanceImport& ACorresp) {
  TImportKS::InitialiserImport(ACorresp);
  FNbLigneIgnoree = 0;
  FFamille->InitialiserImport(ACorresp);
}

// Handles one line from lookup to writing; false means the line was not taken in full. A
// simulation accepts the line before anything is looked up, so it neither creates nor counts.
bool TImportSalle::ValiderTuple(int32_t, TCorrespondanceImport& ACorresp, const TypeHandlerImportExport&) {
  if (FEnSimulation) return true;
  // A column that is not given counts as empty text, which the lookup below treats as absent.
  const QString uid = ChampDonne(ACorresp, FIdent) ? FIdent->Val() : QString();
  const QString nom = ChampDonne(ACorresp, FNom) ? FNom->Salle() : QString();
  if (uid.isEmpty() && nom.isEmpty()) return false;
  const QString code = ChampDonne(ACorresp, FCode) ? FCode->Salle() : QString();
  try {
    bool cree = false;
    // The identifier wins over the name. If room A bears SAL-A, a line with SAL-A and the name
    // "Autre" finds room A, and TransfererSalle then renames it to "Autre".
    const uint32_t salle = ChercherOuCreerSalle(GetFXiBase(), nom, code, false, uid, cree);
    if (!salle) return false;
    if (cree) AjouterCreationEntite(QStringLiteral("Salle"), true);
    bool change = false;
    if (!TransfererSalle(ACorresp, salle, change)) return false;
    // A room created by this line is counted as a creation only, even though filling in its fields
    // also sets change.
    if (!cree && change) AjouterModificationEntite(QStringLiteral("Salle"), true);
    return true;
  } catch (const Exception&) {
    // An exception stops at this line of the import: it is answered as a refused line and does not
    // reach the caller.
    return false;
  } catch (const std::exception&) {
    return false;
  }
}

// Writes the line's values to the room step by step, each group of values through its own service
// call. AChange tells whether something was changed. A false from a later step does not undo here
// what earlier steps wrote.
bool TImportSalle::TransfererSalle(TCorrespondanceImport& ACorresp, uint32_t ASalle, bool& AChange) {
  TBaseXiKS& base = GetFXiBase();
  TXiRessource& ressources = *base.XiRessource();
  AChange = false;
  if (!ressources.ArticleExiste(ASalle)) return false;
  // A working copy: steps 2 to 4 alter it in memory, and a single Modifier then writes it.
  TypeRessource salle = ressources.Lire(ASalle);

  // 1. the UID, kept for an administrator's or an automatic import
  if (ChangementsReservesPermis()) {
    // NEW_ID replaces an existing identifier, while ID_EXT only fills an empty one. With "U1" on
    // the room, ID_EXT "U1" and NEW_ID "U2" give "U2"; with no identifier on the room and no
    // NEW_ID, ID_EXT "U1" gives "U1".
    const bool nouvelId = ChampDonne(ACorresp, FNewId) && FNewId->Val() != salle.Identifiant;
    const bool premierId = ChampDonne(ACorresp, FIdent) && salle.Identifiant.isEmpty();
    if (nouvelId || premierId) {
      const QString uid = nouvelId ? FNewId->Val() : FIdent->Val();
      const uint32_t porteur = ChercherSalleParIdentifiant(base, uid);
      // An identifier already borne by another room is not moved: ErrUid is recorded, the room
      // keeps its own, and the other columns of the line are still handled.
      if (porteur && porteur != ASalle) {
        AjouterModificationEntite(QStringLiteral("ErrUid"), false);
      } else {
        if (!AppelProtege([&] { ProxyServiceRessource(base)->ModifierIdentifiant(ASalle, uid); })) return false;
        JournaliserChangementReserve(QStringLiteral("Salle"), ASalle, QStringLiteral("UID"));
        // Read again because the service has just changed the record: the older copy would hand
        // the former identifier back to Modifier below.
        salle = ressources.Lire(ASalle);
      }
      AChange = true;
    }
  }

  // 2. the record's own fields, a value given and different
  bool ecrire = false;
  if (ChampDonne(ACorresp, FCode) && FCode->Salle() != salle.Code) {
    salle.Code = FCode->Salle();
    ecrire = true;
  }
  if (ChampDonne(ACorresp, FNom) && FNom->Salle() != salle.Nom) {
    salle.Nom = FNom->Salle();
    ecrire = true;
  }
  if (ChampDonne(ACorresp, FCapacite) && FCapacite->Val() != salle.EffectifSaisi) {
    salle.EffectifSaisi = FCapacite->Val();
    ecrire = true;
  }
  // The number of rooms is only ever raised: on a room standing for 3, a line giving 2 leaves 3
  // and a line giving 5 sets 5.
  if (ChampDonne(ACorresp, FNombre) && FNombre->Val() > salle.NombreSalles) {
    salle.NombreSalles = FNombre->Val();
    ecrire = true;
  }
  // Here it is enough that the column is mapped, unlike the other fields, which ask ChampDonne.
  if (ACorresp.ConcerneChamp(FResa) && FResa->Val() != bool(salle.AccessibleALAReservation)) {
    salle.AccessibleALAReservation = FResa->Val();
    ecrire = true;
  }
  if (ChampDonne(ACorresp, FTel) && FTel->Val() != salle.Telephone.Fixe) {
    salle.Telephone.Fixe = FTel->Val();
    ecrire = true;
  }
  if (ChampDonne(ACorresp, FMemo) && FMemo->Val() != salle.Memo) {
    salle.Memo = FMemo->Val();
    ecrire = true;
  }
  // 3. the owner
  if (ChampDonne(ACorresp, FProprio) && FProprio->RefUser() != salle.Proprietaire) {
    salle.Proprietaire = FProprio->RefUser();
    ecrire = true;
  }
  // 4. the site; a room of a room group keeps its group's
  uint32_t site = 0;
  // The site is resolved, and created if need be, even when the room may not take it: step 8 gives
  // it to a newly created group.
  if (FSite && ChampDonne(ACorresp, FSite)) {
    bool cree = false;
    site = ChercherOuCreerSite(base, FSite->Val(), cree);
    if (cree) AjouterCreationEntite(QStringLiteral("Site"), false);
    // The number tested is that of the working copy, so a NOMBRE given on the same line counts: a
    // room raised from 1 to 3 is no longer held to its group's site. The group is looked up only
    // when the number is 1 or less.
    const bool dansUnGroupe = salle.NombreSalles <= 1 && base.Requetes().Salles->GetGroupeDeSalles(ASalle) != 0;
    if (site && !dansUnGroupe && site != salle.NumeroSite) {
      salle.NumeroSite = site;
      ecrire = true;
    }
  }
  // One write covers steps 2 to 4, and none is made when the values were already the same, so
  // importing an unchanged line again does not count as a modification.
  if (ecrire) {
    if (!AppelProtege([&] { ProxyServiceRessource(base)->Modifier(ASalle, salle); })) return false;
    AChange = true;
  }

  // 5. the hourly cost
  if (ChampDonne(ACorresp, FCout)) {
    TXiCoutHoraire& couts = *base.XiCoutHoraire();
    // Hourly costs are shared records found by their value; one is created only when no record has
    // that value.
    uint32_t cout = couts.NumeroParValeur(FCout->Val());
    if (!cout && !AppelProtege([&] { ServiceDeBase<IServiceCoutHoraire>(base)->Creer(FCout->Val(), cout); }))
      return false;
    // The record is read afresh, as the write above may have changed it.
    if (cout && cout != ressources.Lire(ASalle).CoutHoraire) {
      Ptr<IResultat> resultat;
      // This service can fail in two ways, by raising or by returning an error result; a null
      // result counts as success.
      if (!AppelProtege([&] { resultat = ServiceSalle(base)->ModifierCoutHoraire(ASalle, cout); }) ||
          (resultat && resultat->EstErreur()))
        return false;
      AChange = true;
    }
  }
  // 6. the long label
  if (ChampDonne(ACorresp, FLibLong) && FLibLong->Val() != ressources.Lire(ASalle).LibelleLong) {
    if (!AppelProtege([&] { ProxyServiceRessource(base)->ModifierLibelleLong(ASalle, FLibLong->Val()); }))
      return false;
    AChange = true;
  }
  // 7. the families
  if (ChampDonne(ACorresp, FFamille)) FFamille->CreerEtAssocierFamilles(ASalle);
  // 8. the room group
  if (ChampDonne(ACorresp, FNom) && !FNom->Groupe().isEmpty()) {
    // The group's code comes from the group part of the CODE column, and is empty when that column
    // is not given.
    const QString codeGroupe = ChampDonne(ACorresp, FCode) ? FCode->Groupe() : QString();
    bool cree = false;
    const uint32_t groupe = ChercherOuCreerGroupeDeSalles(base, FNom->Groupe(), codeGroupe, cree);
    if (!groupe) return false;
    // Only a group created by this line receives the line's site and owner; one that already
    // existed keeps its own, whatever the line says.
    if (cree) {
      AjouterCreationEntite(QStringLiteral("GroupeSalle"), false);
      TypeRessource g = ressources.Lire(groupe);
      bool ecrireGroupe = false;
      if (site && g.NumeroSite != site) {
        g.NumeroSite = site;
        ecrireGroupe = true;
      }
      if (ChampDonne(ACorresp, FProprio) && g.Proprietaire != FProprio->RefUser()) {
        g.Proprietaire = FProprio->RefUser();
        ecrireGroupe = true;
      }
      if (ecrireGroupe && !AppelProtege([&] { ProxyServiceRessource(base)->Modifier(groupe, g); })) return false;
    }
    bool attachee = false;
    // A nonzero answer means the room was already in the group. On 0, attachee separates the two
    // other cases: true, the room has just been attached, which is a change; false, the attachment
    // failed and the line is refused.
    if (!RattacherSalleAuGroupe(base, groupe, ASalle, attachee)) {
      if (!attachee) return false;
      AChange = true;
    }
  }
  return true;
}

// The rooms have already been written line by line in ValiderTuple, so all that is left is to
// report the families FFamille created along the way.
void TImportSalle::ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) {
  CompterCreationsFamilles(*FFamille);
}

}  // namespace ks
