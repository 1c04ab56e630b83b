// Fuzz target of the planning's stored tables: any bytes read as a table's
// stored block, the first byte choosing the descriptor:
//  - even: a descriptor whose stored record holds references (lenient and
//    required), a short string, a week set, a set and dynamic arrays;
//  - odd: a table of the list below (the first byte's other bits, then the
//    second byte's high bit for the tables past the 128th) of a base whose
//    data version (the second byte's other bits) picks the older or the
//    current layout; the tables of older files only are read, no more.
// What a read keeps writes back (in the current layout) to bytes that a
// fresh base reads and writes again the same. Later table descriptors add
// their registered names to the list.
#include <iterator>
#include <tuple>

#include "core/serialisation/ChainesCourtes.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "core/testing/Fuzz.h"
#include "model/calendrier/Domaine.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_PublicationSurInternet.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/testing/NetXiKSFuzz.h"
#include "model/testing/StockageEssai.h"

namespace {

using namespace ks;

struct TypeNetCiviliteFuzz {
  uint32_t Ident = 0;
  QString Nom;
  uint32_t IdentPays = 0;  // lenient
  uint32_t IdentLieu = 0;  // required
  TypeChaineCourte8 Court;
  TypeDomaine Semaines;
  TSet<uint8_t, 0, 23> Heures;
  std::vector<int32_t> Entiers;
  std::vector<QString> Textes;
};
KS_TYPE_RECORD(TypeNetCiviliteFuzz, Ident, Nom, IdentPays, IdentLieu, Court, Semaines, Heures, Entiers, Textes)

using TNetXiKSTypeCiviliteFuzz = TNetXiKSType<TypeCivilite, TypeNetCiviliteFuzz>;

class TNetCiviliteFuzz : public TNetXiKSTypeCiviliteFuzz {
  KS_CLASSE(TNetCiviliteFuzz, TNetXiKSTypeCiviliteFuzz)
 public:
  using TNetXiKSTypeCiviliteFuzz::TNetXiKSTypeCiviliteFuzz;
  void ConvertirLecture(const TypeNetCiviliteFuzz& AEnregistrement, TypeCivilite& ARecord,
                        Ptr<IResultat>& AErreur) override {
    ARecord.Ident = AEnregistrement.Ident;
    ARecord.Nom = AEnregistrement.Nom;
    IdentEnNumero(BaseXiKS()->XiPays(), AEnregistrement.IdentPays, TypeRegleReference::RR_Tolerante, AErreur, Table());
    IdentEnNumero(BaseXiKS()->XiLieu(), AEnregistrement.IdentLieu, TypeRegleReference::RR_Obligatoire, AErreur, Table());
    // The other fields are read and checked, not kept: the row holds a name only.
    try {
      (void)QString(AEnregistrement.Court);
    } catch (const Exception& e) {
      AErreur = Nouveau<TErreur>(e.Message());
    }
  }
  void ConvertirEcriture(const TypeCivilite& ARecord, uint32_t, bool, TypeNetCiviliteFuzz& AEnregistrement,
                         Ptr<IResultat>&) override {
    AEnregistrement.Ident = ARecord.Ident;
    AEnregistrement.Nom = ARecord.Nom;
  }
};

bool LireBlocFuzz(TNetXi* ADescripteur, const QByteArray& AOctets) {
  test::Banc<TBinaryFormatter> banc;
  banc.Charger(AOctets);
  try {
    ADescripteur->Deserialiser(banc.formateur, TFSTout::Class());
  } catch (const Exception&) {
    return false;
  }
  return true;
}

QByteArray EcrireBlocFuzz(TNetXi* ADescripteur) {
  test::Banc<TBinaryFormatter> banc;
  ADescripteur->Serialiser(banc.formateur, TFSTout::Class());
  return QByteArray(reinterpret_cast<const char*>(banc.flux->Memory()), qsizetype(banc.flux->Size()));
}

// The rich descriptor over a stand's civilities.
TNetXi* DescripteurFuzz(essai::TStandStockage& AStand) {
  const TLigneTableKS ligne{0, "Fuzz", "FUZZ", {}, {}, {}};
  return InstancierTableKS(AStand.NetBase.get(), ligne, {}, &FabriqueNetXiKS<TNetCiviliteFuzz>, &TXiCivilite::Class());
}

// The stored tables read by the target, by registered name.
constexpr const char* cTablesStockeesFuzz[] = {
    "CIVILITE", "ACTIVITEENTREPRISE", "ASSURANCE", "FONCTIONDANSENTREPRISE", "FIM", "GENREETABLISSEMENT", "LPA",
    "MODALITEADMISSION", "MODIFICATIONTRADUCTION", "MOTIFANNULATION", "MOTIFCOTISATION", "MUTUELLE", "PAYS", "PON",
    "PROVINCE", "SIT", "MOTIFABSENCE", "URL", "LIBELLECLASSE", "LIBELLESALLE", "PHO", "RESSOURCE",
    "RESSOURCECURSUS", "RESSOURCEHISTORIQUE", "PARTITION", "RELATIONRESSOURCEPARTITION", "LIENSPARTIE",
    "CALENDRIER", "PERIODE", "JOURFERIE", "DISPONIBILITERESSOURCE", "PROTECTIONRESSOURCE", "FAMILLE", "SOUSFAMILLE",
    "RELATIONFAMILLE", "RELATIONRESSOURCES", "SITE", "TRAJETSITE", "LIEU", "PANNEAULUMINEUX",
    "INFOAFFICHEEPANNEAULUMINEUX", "PANNEAULUMINEUXRESSOURCE", "STATUTPROFESSEUR", "QUOTITEPROF",
    "AUTORISATIONPROFESSEUR", "COUTHORAIRE", "RELATIONCOUTPROFESSEUR", "RELATIONLOGISTICIENSALLE", "RELPROFDIPLOME",
    // weightings, subjects, curricula, programmes, external files and attached documents
    "PONDERATION", "MATIERE", "RELATIONMATIERE", "RELATIONRESSOURCEMATIERE", "CURSUS", "MODULE",
    "RELATIONCURSUSMODULE", "MATIERECURSUS", "LIBELLEMATIERECURSUS", "APPORTCURSUS", "PERSONNALISATIONCURSUS", "PRO",
    "CTN", "RELATIONPROGRAMMERESSOURCE", "RELATIONCOORDINATEURPROMOTION", "RELATIONURLPROGRAMMECONTENU",
    "FICHIEREXTERNE", "DOJ", "RDJ",
    // The courses and their tables.
    "COURS", "MEMOCOURS", "RELATIONCOURS", "RELATIONPARENTECOURS", "REGROUPEMENTCOURS", "RELATIONCOURSCURSUS",
    "DISPONIBILITECOURS", "PROTECTIONCOURS",
    "PUBLICATIONSURINTERNET",
    // Grading: services, modules and kinds, calendars and periods, assessments, marks and decisions.
    "GENRENOTATION", "SERVICENOTATION", "RELATIONSERVICENOTATION", "RELATIONSERVICENOTATIONGENRENOTATION",
    "MODULENOTATION", "RELATIONRESSOURCESERVICENOTATION", "RELATIONSERVICENOTATIONMODULENOTATION",
    "CALENDRIERNOTATION", "PERIODENOTATION", "RELATIONPERIODENOTATIONSERVICENOTATION",
    "RELATIONPERIODENOTATIONMODULENOTATION", "RELATIONRESSOURCEPERIODENOTATION", "DEVOIR", "NOTEDELEVE",
    "APPRECIATION", "DECISION", "RELATIONELEVESERVICENOTATION", "RELATIONDEVOIRRESSOURCEPERIODENOTATION",
    "RELATIONELEVERESSOURCEPERIODENOTATION",
    // User copies and credentials, course typologies and models, cancellations.
    "CopieGroupeUtilisateur", "COPIEUTILISATEUR", "AUTHENTIFIANT", "TYPOLOGIECOURS", "MODELECOURS",
    "PROTECTIONMODELECOURS", "RELATIONMODELECOURSFAMILLE", "ANNULATIONCOURS", "RELATIONANNULATIONCOURSRESSOURCE",
    // Students, guardians, their links and memberships, the tables of past years, staff.
    "ELEVE", "ELEVEHISTORIQUE", "RSP", "REB", "RelationRessourceEleve", "RELATIONHISTORIQUERESSOURCEELEVE",
    "PERSONNEL",
    // Booking requests and their tables, absences, roll calls and orals.
    "DEMRESERVATION", "DEMRESHISTORIQUECOURS", "DEMRESERVATIONDESTINATAIRE",
    "RELATIONDEMANDERESERVATIONHISTORIQUECOURSRESSOURCE", "RELATIONDEMANDERESERVATIONRELATIONCOURS",
    "DEMRESERVATIONRESSOURCE", "DEMRESERVATIONFAMILLE", ".ABE", "APPEL", "ORAL", "RELATIONORALELEVE",
    // Report templates, grading history, letters, mails and SMS.
    "MAQUETTEBULLETIN", "MAQUETTERELEVE", "SERVICENOTATIONHISTORIQUE", "CALENDRIERNOTATIONHISTORIQUE",
    "PERIODENOTATIONHISTORIQUE", "MODULENOTATIONHISTORIQUE", "RELATIONHISTORIQUEPERIODENOTATIONSERVICENOTATION",
    "RELATIONHISTORIQUEPERIODENOTATIONMODULENOTATION", "RELATIONHISTORIQUESERVICENOTATIONMODULENOTATION",
    "RELATIONHISTORIQUERESSOURCEPERIODENOTATION", "MOYENNEHISTORIQUE", "LETTRETYPE", "LETTREENVOYEE", "MAILTYPE",
    "SMSTYPE", "SMSENVOYE",
    // Companies and internships, online-service accounts, import reports and sources.
    "ENTREPRISE", "MAITREDESTAGE", "STAGE", "DATESDESTAGE", "DOS", "AVANTAGEENNATURE",
    "RELATIONSTAGEAVANTAGEENNATURE", "SOLAMIR", "RAPPORTDIMPORT", "SOURCEIMPORTAUTO"};
// The data versions the second byte picks from: each older layout and the current one.
const TypeVersion cVersionsStockeesFuzz[] = {{10, 0, 0}, {10, 0, 1}, {10, 5, 0}, {11, 5, 0}, {12, 0, 1, 0}, {9, 0, 0},
                                             {12, 0, 0, 0},
                                             {11, 0, 4},
                                             {11, 0, 3}, {12, 0, 0},
                                             {11, 0, 1}};

// Copies the rows of ASource into ACible (tables of the same class).
void CopierLignesFuzz(TXiClientServeur_* ASource, TXiClientServeur_* ACible) {
  TTamponRecord tampon(*ASource);
  for (uint32_t n : ASource->Numeros())
    if (ASource->TryLireArticle(n, tampon.Record())) ACible->Creer(tampon.Record());
  ACible->SetDernierIdent(ASource->DernierIdent());
}

}  // namespace

// What the seeds (NetXiKSGraines_fuzz.cpp) take from the target.
namespace ks::essai {
std::span<const char* const> TablesStockeesFuzzNetXiKS() { return cTablesStockeesFuzz; }
char RangFuzzNetXiKS(const char* ANom) {
  for (std::size_t i = 0; i < std::size(cTablesStockeesFuzz); ++i)
    if (QByteArray(cTablesStockeesFuzz[i]) == ANom) return char(2 * i + 1);
  return char(1);
}
TNetXi* DescripteurFuzzNetXiKS(TStandStockage& AStand) { return DescripteurFuzz(AStand); }
QByteArray EcrireBlocFuzzNetXiKS(TNetXi* ADescripteur) { return EcrireBlocFuzz(ADescripteur); }
}  // namespace ks::essai

KS_FUZZ(NetXiKS) {
  if (Taille < 2) return;
  const QByteArray bloc = ks::fuzz::Octets(Donnees + 2, Taille - 2);
  const bool riche = (Donnees[0] & 1) == 0;
  // The high bit of the second byte reaches the tables past the 128th.
  const std::size_t rangTable = std::size_t(Donnees[0] >> 1) + ((Donnees[1] & 0x80) ? 128 : 0);
  const char* nom = cTablesStockeesFuzz[rangTable % std::size(cTablesStockeesFuzz)];
  const TypeVersion version = riche ? TypeVersion{12, 0, 0, 0}
                                    : cVersionsStockeesFuzz[(Donnees[1] & 0x7F) % std::size(cVersionsStockeesFuzz)];
  essai::TStandStockage lu(version);
  TNetXi* descripteur = riche ? DescripteurFuzz(lu) : lu.Descripteur(nom);
  if (!descripteur) return;  // not in files of that version
  // A refused block refuses the base: nothing of it is written back (its
  // rows may miss a required reference the writer would refuse in turn).
  if (!LireBlocFuzz(descripteur, bloc)) return;
  if (!descripteur->Table()) return;  // a table of older files only: nothing kept
  // The web-publication values read: a value that reads as its kind writes
  // a text that reads back to itself.
  if (auto* publication = dynamic_cast<TXiPublicationSurInternet*>(descripteur->Table()))
    for (uint32_t n : publication->Numeros()) {
      const TypePublicationSurInternet& r = publication->Lire(n);
      QString texte, relu;
      if (!RelireValeurHttp(r.TypeVariable, r.Valeur, texte)) continue;
      KS_FUZZ_VERIFIER(RelireValeurHttp(r.TypeVariable, texte, relu) && relu == texte);
    }
  // Written back in the current layout.
  essai::TStandStockage courant({12, 0, 1, 0});
  TNetXi* ecrivain = riche ? DescripteurFuzz(courant) : courant.Descripteur(nom);
  KS_FUZZ_VERIFIER(ecrivain && ecrivain->Table());
  CopierLignesFuzz(descripteur->Table(), ecrivain->Table());
  // A row kept through a lenient reference (read as 0) may be refused by the
  // same reference's required rule on writing: then there is nothing to compare.
  QByteArray ecrit;
  try {
    ecrit = EcrireBlocFuzz(ecrivain);
  } catch (const Exception&) {
    return;
  }
  essai::TStandStockage relu({12, 0, 1, 0});
  TNetXi* lecteur = riche ? DescripteurFuzz(relu) : relu.Descripteur(nom);
  LireBlocFuzz(lecteur, ecrit);
  KS_FUZZ_VERIFIER(EcrireBlocFuzz(lecteur) == ecrit);
}
