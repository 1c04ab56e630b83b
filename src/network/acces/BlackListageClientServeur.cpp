/*
 * Decides whether an address, or a machine at that address, may go on with an event, and
 * black-lists for a time those that fail too often. AutoriserEvenement consults the address ranges
 * first and the rows next; EnregistrerResultatEvenement feeds the rows with points, but only for
 * events given earlier to DeclarerEvenement. A row is keyed by address and machine, an empty
 * machine standing for the address itself. FLignes holds the rows and FLignesParDate the same keys
 * by date, so both must change together. Even the queries write to this state, sorting ranges and
 * releasing aged rows, so calls must not overlap.
 */
#include "network/acces/BlackListageClientServeur.h"

#include <algorithm>

#include "core/application/ContextesActivation.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/diagnostics/Journaux.h"
#include "core/text/RoutinesTexte.h"
#include "network/transport/AdresseIP.h"

namespace ks {

// Each text is read through a function named BlackListageClientServeur_RS_ followed by its name. A
// translation of MessageJournal must keep its placeholders in order, since Journaliser passes the
// reason, the machine and then the four octets.
KS_CHAINE_RESSOURCE(BlackListageClientServeur, AucuneAdresseAutorisee,
                    "Aucune adresse n'est autorisée. Vérifier les paramètres de sécurité.")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, CategorieSecurite, "Sécurité")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, TitreBlacklistage, "Blacklistage")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, TitreDeblacklistage, "Déblacklistage")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, MessageJournal, "%s (ceci concerne le poste %s d'adresse IP %d.%d.%d.%d")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, RaisonDelaiDepasse, "Délai de blacklistage dépassé")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, RaisonPurge, "Purge de la blacklist")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, EnBlackListe, "En Black-Liste")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, PasEnBlackListe, "No Black-Liste")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, TitreHeure, "Heure")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, TitreIP, "IP")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, TitreEtat, "Etat")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, TitreNombreSuspensions, "Nb. sus.")
KS_CHAINE_RESSOURCE(BlackListageClientServeur, TitrePoints, "Points")

namespace {

// Slot of the forgetting delay inside FDelaiSortieBlackList. It shares that array with the exit
// delays of the two entity kinds and so must differ from their indices.
constexpr int DelaiOubliIndice = 2;

uint32_t Octet(uint32_t AAdresse, int APosition) { return (AAdresse >> (8 * (3 - APosition))) & 0xFF; }

QString TexteAdresse(const TypeBlackListageCSIP& A) {
  return QStringLiteral("%1.%2.%3.%4").arg(A.IP_1).arg(A.IP_2).arg(A.IP_3).arg(A.IP_4);
}

// Gives the time of day only; the date is dropped.
QString HeureBlackListe(TDateTime ADate) {
  int32_t h = 0, m = 0, s = 0, ms = 0;
  DecodeTime(ADate, h, m, s, ms);
  return QString::asprintf("%02d:%02d:%02d", h, m, s);
}

}  // namespace

// The result is the place in the table plus one, so "Aucune" gives 1 and "AdresseControlee" 2.
// Moving a key changes the number it returns, and adding one also means raising the loop bound.
uint32_t PrivilegeIPDepuisCle(const QString& ACle) {
  static const char* const cles[] = {"Aucune",         "AdresseControlee",   "AdressePrivilegiee",
                                     "AdresseInderdite", "AdresseServeur",   "AdresseServeurHttp",
                                     "AdresseRelais",  "AdresseServiceWeb",  "AdresseClient"};
  for (uint32_t i = 0; i < 9; ++i)
    if (ACle == QLatin1String(cles[i])) return i + 1;
  // 0 stands for an unknown key, and AutorisationPlageIP ignores a range given with it.
  return 0;
}

// Default delays: two minutes on the black-list for an address, one for a machine, and ten without
// an event before a row is forgotten. They are fractions of a day, so they compare directly with a
// difference of two dates.
TClassBlackListageClientServeur::TClassBlackListageClientServeur() {
  FDelaiSortieBlackList[Indice(TypeGenreEntiteABlacklister::EntiteIP)] = EncodeTime(0, 2, 0, 0);
  FDelaiSortieBlackList[Indice(TypeGenreEntiteABlacklister::EntiteMachine)] = EncodeTime(0, 1, 0, 0);
  FDelaiSortieBlackList[DelaiOubliIndice] = EncodeTime(0, 10, 0, 0);
}

TClassBlackListageClientServeur::~TClassBlackListageClientServeur() = default;

TClassBlackListageClientServeur::TypeAdresse TClassBlackListageClientServeur::AdresseDepuisTexte(const QString& AIp) {
  const std::unique_ptr<TIPAddress> adresse = TIPAddress::Parse(AIp);
  if (!adresse) return 0;  // not an address: 0.0.0.0
  const uint32_t reseau = adresse->GetAddressBytes();  // first octet in the low byte
  return ((reseau & 0xFF) << 24) | (((reseau >> 8) & 0xFF) << 16) | (((reseau >> 16) & 0xFF) << 8) | (reseau >> 24);
}

void TClassBlackListageClientServeur::DeclarerEvenement(const QString& ANomEvenement,
                                                        const TypeDeclarationEvenement& AValeurs) {
  // Declaring a name again overwrites its former settings, as the entry is created or found by
  // name.
  TypeBlackListageCSEvenement& e = FEvenements[ANomEvenement];
  e.NomEvenement = ANomEvenement;
  e.Machine = AValeurs.Machine;
  e.Ip = AValeurs.Ip;
  e.Malus = AValeurs.Malus;
  e.Bonus = AValeurs.Bonus;
}

// --- Ranges ---

void TClassBlackListageClientServeur::AutorisationPlageIP(const QString& AIPDebut, const QString& AIPFin,
                                                          uint32_t APrivilege) {
  // Out-of-range privileges are dropped without an error, because the privilege is used below as
  // an index.
  if (APrivilege == 0 || APrivilege >= NombrePrivilegesIP) return;
  TypeAdresse debut = AdresseDepuisTexte(AIPDebut), fin = AdresseDepuisTexte(AIPFin);
  // The bounds may come in either order; the search in DansPlage counts on the start being the
  // lower one.
  if (debut > fin) std::swap(debut, fin);
  TypePlages& plages = FPlages[APrivilege];
  plages.Bornes.emplace_back(debut, fin);
  // Sorting waits for the next lookup, so that loading many ranges does not sort after each of
  // them.
  plages.Triees = false;
  for (int position = 0; position < 4; ++position)
    for (uint32_t v = Octet(debut, position); v <= Octet(fin, position); ++v)
      FTableHashCodingIP[position][v][APrivilege] = true;
}

// The pair is kept as given. A privilege outside the known range does no harm, since DansPlage
// answers false for it.
void TClassBlackListageClientServeur::InterdictionApplication(uint32_t APrivilege, uint32_t AInterdiction) {
  FInterdictions.emplace_back(APrivilege, AInterdiction);
}

// Resets what describes the ranges and the application bans. The rows and their points are
// untouched; EffacerBlacklist deals with those.
void TClassBlackListageClientServeur::EffacerIP() {
  for (TypePlages& p : FPlages) p = TypePlages{};
  FInterdictions.clear();
  std::fill(&FTableHashCodingIP[0][0][0], &FTableHashCodingIP[0][0][0] + sizeof FTableHashCodingIP, false);
}

// Tells whether some range of the privilege holds the address. The first lookup after a new range
// rebuilds the sorted form, so this is not a read-only query.
bool TClassBlackListageClientServeur::DansPlage(TypeAdresse AAdresse, uint32_t APrivilege) {
  if (APrivilege >= NombrePrivilegesIP) return false;
  for (int position = 0; position < 4; ++position)
    if (!FTableHashCodingIP[position][Octet(AAdresse, position)][APrivilege]) return false;
  TypePlages& plages = FPlages[APrivilege];
  if (plages.Bornes.empty()) return false;
  if (!plages.Triees) {
    // Ordered by start, then by end. FinMaximale[i] is the highest end among ranges 0 to i, which
    // is needed because ranges may overlap. With 10..50 and 20..30, the last range starting at or
    // below 40 is 20..30, which misses it, but the running maximum is 50 and 40 is found.
    std::sort(plages.Bornes.begin(), plages.Bornes.end());
    plages.FinMaximale.resize(plages.Bornes.size());
    TypeAdresse maximum = 0;
    for (std::size_t i = 0; i < plages.Bornes.size(); ++i)
      plages.FinMaximale[i] = maximum = std::max(maximum, plages.Bornes[i].second);
    plages.Triees = true;
  }
  // The last range starting at or below the address: some range up to it
  // covers the address when the highest end among them reaches it.
  const auto apres = std::upper_bound(plages.Bornes.begin(), plages.Bornes.end(), AAdresse,
                                      [](TypeAdresse a, const std::pair<TypeAdresse, TypeAdresse>& p) { return a < p.first; });
  // The address lies before the first start. This exit also keeps the index below from going under
  // 0.
  if (apres == plages.Bornes.begin()) return false;
  return plages.FinMaximale[std::size_t(apres - plages.Bornes.begin()) - 1] >= AAdresse;
}

// Depending on the mode, one of the two general lists does not restrict anything and answers true
// without a search. AutoriserEvenement therefore asks only for the list that its current mode
// really consults.
bool TClassBlackListageClientServeur::TestPlage(TypeAdresse AAdresse, uint32_t APrivilege) {
  if (APrivilege == PrivilegeIPAdresseControlee && FGererParInterdiction) return true;
  if (APrivilege == PrivilegeIPAdresseInterdite && !FGererParInterdiction) return true;
  return DansPlage(AAdresse, APrivilege);
}

// --- Rows ---

TClassBlackListageClientServeur::TypeLigne* TClassBlackListageClientServeur::Trouver(TypeAdresse AAdresse,
                                                                                     const QString& AMachine) {
  const auto it = FLignes.find(TypeCleLigne{AAdresse, AMachine});
  return it == FLignes.end() ? nullptr : &it->second;
}

// Must be called only when Trouver found nothing: on an existing key it would add a second index
// entry and lose track of the first.
TClassBlackListageClientServeur::TypeLigne& TClassBlackListageClientServeur::Creer(TypeAdresse AAdresse,
                                                                                   const QString& AMachine) {
  TypeCleLigne cle{AAdresse, AMachine};
  TypeLigne& ligne = FLignes[cle];
  TypeBlackListageCSIP& v = ligne.Valeur;
  v.IP_1 = Octet(AAdresse, 0);
  v.IP_2 = Octet(AAdresse, 1);
  v.IP_3 = Octet(AAdresse, 2);
  v.IP_4 = Octet(AAdresse, 3);
  v.IdentifiantMachine = AMachine;
  v.DateDeDernierEvenement = Now();
  // The row keeps the position of its index entry, which lets Dater and Supprimer reach it without
  // searching among equal dates.
  ligne.PositionDate = FLignesParDate.emplace(v.DateDeDernierEvenement, std::move(cle));
  return ligne;
}

// Moves a row in the date index. The key is copied first because erasing the entry destroys it,
// and the stored date must equal the index date or the order by age would be false.
void TClassBlackListageClientServeur::Dater(TypeLigne& ALigne, TDateTime ADate) {
  TypeCleLigne cle = ALigne.PositionDate->second;
  FLignesParDate.erase(ALigne.PositionDate);
  ALigne.Valeur.DateDeDernierEvenement = ADate;
  ALigne.PositionDate = FLignesParDate.emplace(ADate, std::move(cle));
}

void TClassBlackListageClientServeur::Supprimer(const TypeCleLigne& ACle) {
  const auto it = FLignes.find(ACle);
  if (it == FLignes.end()) return;
  // The index entry goes first, while the row that holds its position still exists.
  FLignesParDate.erase(it->second.PositionDate);
  FLignes.erase(it);
}

// Drops a forgotten row; a machine row's points are first taken off its
// address row (floor 0).
void TClassBlackListageClientServeur::OublierLigne(const TypeCleLigne& ACle) {
  const TypeLigne* ligne = Trouver(ACle.Adresse, ACle.Machine);
  if (!ligne) return;
  if (!ACle.Machine.isEmpty()) {
    // An event may count the same points for the machine and for its address, so forgetting the
    // machine takes its share back. With 10 points on the address and 4 on the machine, 6 remain.
    if (TypeLigne* adresse = Trouver(ACle.Adresse, QString())) {
      uint32_t& points = adresse->Valeur.PointBlackList;
      points = points > ligne->Valeur.PointBlackList ? points - ligne->Valeur.PointBlackList : 0;
    }
  }
  Supprimer(TypeCleLigne{ACle.Adresse, ACle.Machine});
}

// Drops at most one row per call, which keeps each check cheap; PurgerBlackList does the full
// sweep. The index is in date order, so if its first entry is not old enough, no other is.
void TClassBlackListageClientServeur::OublierPlusAncienneSiAgee() {
  if (FLignesParDate.empty()) return;
  const auto plusAncienne = FLignesParDate.begin();
  if (Now() - plusAncienne->first > FDelaiSortieBlackList[DelaiOubliIndice]) {
    // Copied because OublierLigne erases the index entry that this key lives in.
    const TypeCleLigne cle = plusAncienne->second;
    OublierLigne(cle);
  }
}

// Writes nothing when no journal extension is registered; the change of the row stands all the
// same.
void TClassBlackListageClientServeur::Journaliser(const QString& ATitre, const QString& ARaison,
                                                  const TypeBlackListageCSIP& ALigne) {
  Ptr<IJournauxEvenements> journaux;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux)) return;
  journaux->EcrireEvenementJournaux(
      BlackListageClientServeur_RS_CategorieSecurite(), RS_PrioriteInfo(), ATitre,
      Format(BlackListageClientServeur_RS_MessageJournal(), ARaison, ALigne.IdentifiantMachine, int32_t(ALigne.IP_1),
             int32_t(ALigne.IP_2), int32_t(ALigne.IP_3), int32_t(ALigne.IP_4)),
      1);
}

// A row whose delay has passed leaves the black-list with the exit value of
// its kind; the address row of a machine row earns the points the machine
// row gave up.
void TClassBlackListageClientServeur::SortirDeBlacklist(TypeLigne& ALigne, const QString& ARaison, bool ADater) {
  TypeBlackListageCSIP& v = ALigne.Valeur;
  const bool machine = !v.IdentifiantMachine.isEmpty();
  const uint32_t sortie = FValeurSortieBlacklistage[Indice(machine ? TypeGenreEntiteABlacklister::EntiteMachine
                                                                    : TypeGenreEntiteABlacklister::EntiteIP)];
  // Read before the points are overwritten: the difference is what the address gets back. A
  // machine leaving with 12 points for an exit value of 4 returns 8, so an address at 10 goes down
  // to 2.
  const uint32_t anciens = v.PointBlackList;
  v.EnBlacklist = false;
  v.PointBlackList = sortie;
  // The caller chooses: a check restarts the row's age, while a purge leaves the date of the last
  // event.
  if (ADater) Dater(ALigne, Now());
  if (machine) {
    // The row does not store its numeric address, so it is taken from the key in the index. Dater
    // has already renewed PositionDate at this point, which keeps it valid.
    const TypeAdresse adresse = ALigne.PositionDate->second.Adresse;
    if (TypeLigne* ligneAdresse = Trouver(adresse, QString())) {
      const uint32_t bonus = anciens > sortie ? anciens - sortie : 0;
      uint32_t& points = ligneAdresse->Valeur.PointBlackList;
      points = points > bonus ? points - bonus : 0;
      if (ADater) Dater(*ligneAdresse, Now());
    }
  }
  Journaliser(BlackListageClientServeur_RS_TitreDeblacklistage(), ARaison, v);
}

// Answers for exactly one row, and releases it when its time is up, so the release happens on the
// first question asked after the delay and not at the moment it ends.
bool TClassBlackListageClientServeur::EstBlackliste(TypeAdresse AAdresse, const QString& AMachine) {
  if (FDesactiverLaBlackListe) return false;
  // Comes before the lookup, since it may erase the very row that is asked for and leave a
  // dangling pointer.
  OublierPlusAncienneSiAgee();
  TypeLigne* ligne = Trouver(AAdresse, AMachine);
  if (!ligne || !ligne->Valeur.EnBlacklist) return false;
  const TDateTime delai = FDelaiSortieBlackList[Indice(AMachine.isEmpty() ? TypeGenreEntiteABlacklister::EntiteIP
                                                                          : TypeGenreEntiteABlacklister::EntiteMachine)];
  // The date is that of the black-listing, because Compter does not redate a listed row. With the
  // default two minutes, an address is still refused after 90 seconds and released at a check
  // after 130.
  if (Now() - ligne->Valeur.DateDeDernierEvenement <= delai) return true;
  SortirDeBlacklist(*ligne, BlackListageClientServeur_RS_RaisonDelaiDepasse(), true);
  return false;
}

bool TClassBlackListageClientServeur::AutoriserEvenement(const QString& AIp, const QString& AIdentifiantMachine,
                                                         TDateTime& ADelaiSortie) {
  return AutoriserEvenement(AdresseDepuisTexte(AIp), AIdentifiantMachine, ADelaiSortie);
}

bool TClassBlackListageClientServeur::AutoriserEvenement(uint32_t AAdresse, const QString& AIdentifiantMachine,
                                                         TDateTime& ADelaiSortie) {
  // Set before any return, so the caller receives a delay with a refusal as well as with an
  // agreement.
  ADelaiSortie = FDelaiSortieBlackList[Indice(AIdentifiantMachine.isEmpty() ? TypeGenreEntiteABlacklister::EntiteIP
                                                                            : TypeGenreEntiteABlacklister::EntiteMachine)];
  const QString machine = FBLackListageUniquementParIP ? QString() : AIdentifiantMachine;
  const TypeAdresse adresse = AAdresse;
  // A privileged address passes before any other test, so neither a ban nor a black-list row can
  // stop it.
  if (TestPlage(adresse, PrivilegeIPAdressePrivilegiee)) return true;
  // The two modes are opposites: by ban, what is not listed as forbidden goes on; otherwise, what
  // is not listed as controlled stops here.
  if (FGererParInterdiction) {
    if (TestPlage(adresse, PrivilegeIPAdresseInterdite)) return false;
  } else if (!TestPlage(adresse, PrivilegeIPAdresseControlee)) {
    return false;
  }
  // The address row is asked first, so a black-listed address blocks all its machines. With no
  // machine the second question would be the same one, hence the shortcut.
  if (EstBlackliste(adresse, QString())) return false;
  return machine.isEmpty() || !EstBlackliste(adresse, machine);
}

// Feeds up to two rows with the same points, one for the machine and one for the address. An
// undeclared event is ignored.
void TClassBlackListageClientServeur::EnregistrerResultatEvenement(const QString& ANomEvenement, const QString& AIp,
                                                                   const QString& AIdentifiantMachine, bool AEchec,
                                                                   const QString& ARaison) {
  const auto it = FEvenements.find(ANomEvenement);
  if (it == FEvenements.end()) return;
  const TypeBlackListageCSEvenement& e = it->second;
  const uint32_t points = AEchec ? e.Malus : e.Bonus;
  const TypeAdresse adresse = AdresseDepuisTexte(AIp);
  // A machine row needs a machine: an empty identifier would be the address row.
  if (e.Machine && !FBLackListageUniquementParIP && !AIdentifiantMachine.isEmpty())
    Compter(adresse, AIdentifiantMachine, AEchec, points, ARaison);
  // Independent of the machine count: a machine already on the black-list gains nothing more, but
  // its address still does.
  if (e.Ip) Compter(adresse, QString(), AEchec, points, ARaison);
}

// Applies one result to one row: points go up on a failure and down on a success, and reaching the
// limit of the row's kind black-lists it.
void TClassBlackListageClientServeur::Compter(TypeAdresse AAdresse, const QString& AMachine, bool AEchec,
                                              uint32_t APoints, const QString& ARaison) {
  const TypeGenreEntiteABlacklister genre =
      AMachine.isEmpty() ? TypeGenreEntiteABlacklister::EntiteIP : TypeGenreEntiteABlacklister::EntiteMachine;
  const uint32_t limite = FLimiteBlackListage[Indice(genre)];
  TypeLigne* ligne = Trouver(AAdresse, AMachine);
  const bool nouvelle = !ligne;
  // Privileged addresses, and all of them while the black-list is switched off, still get a dated
  // row, with its points cleared and any black-listing lifted.
  if (TestPlage(AAdresse, PrivilegeIPAdressePrivilegiee) || FDesactiverLaBlackListe) {
    if (!ligne) ligne = &Creer(AAdresse, AMachine);
    ligne->Valeur.PointBlackList = 0;
    ligne->Valeur.EnBlacklist = false;
    Dater(*ligne, Now());
  } else if (ligne) {
    TypeBlackListageCSIP& v = ligne->Valeur;
    // Leaves the date alone too. Redating here would let a client that keeps trying extend its own
    // stay without end.
    if (v.EnBlacklist) return;
    // Both directions stop at the ends of the type. A sum that wrapped round would fall back under
    // the limit, and a success worth 8 points on a row holding 5 must give 0, not a huge number.
    if (AEchec)
      v.PointBlackList = APoints > UINT32_MAX - v.PointBlackList ? UINT32_MAX : v.PointBlackList + APoints;
    else
      v.PointBlackList = v.PointBlackList > APoints ? v.PointBlackList - APoints : 0;
    // Only a failure black-lists: a success never does, whatever the limit.
    if (AEchec && v.PointBlackList >= limite) {
      v.EnBlacklist = true;
      ++v.NombreEntreeEnBlackList;
      Journaliser(BlackListageClientServeur_RS_TitreBlacklistage(), ARaison, v);
    }
    // A success also renews the date, which puts off the forgetting of the row.
    Dater(*ligne, Now());
  } else {
    // A first success opens a row as well, with 0 points. Creer has just dated it, so no call to
    // Dater is needed.
    ligne = &Creer(AAdresse, AMachine);
    TypeBlackListageCSIP& v = ligne->Valeur;
    v.PointBlackList = AEchec ? APoints : 0;
    if (AEchec && v.PointBlackList >= limite) {
      v.EnBlacklist = true;
      v.NombreEntreeEnBlackList = 1;
      Journaliser(BlackListageClientServeur_RS_TitreBlacklistage(), ARaison, v);
    }
  }
  // Only a creation makes the table grow, and by one row, so removing the oldest is enough to stay
  // at the limit. The pointer to the row must not be used after this, as the evicted row may be
  // the new one when the limit is 0.
  if (nouvelle && int64_t(FLignes.size()) > int64_t(FLimiteNombreEnregistrementBlackList)) {
    const TypeCleLigne cle = FLignesParDate.begin()->second;
    Supprimer(cle);
  }
}

// Both containers are emptied together, since the rows hold positions in the index. No journal
// entry is written.
void TClassBlackListageClientServeur::EffacerBlacklist() {
  FLignes.clear();
  FLignesParDate.clear();
}

// Goes through all the rows, where a check handles only the oldest and the one it asks about. Both
// reports call it first, so that they do not show expired rows.
void TClassBlackListageClientServeur::PurgerBlackList() {
  // The keys are copied before the loop, because forgetting a row erases from the index and would
  // invalidate an iteration over it.
  std::vector<TypeCleLigne> cles;
  cles.reserve(FLignesParDate.size());
  for (const auto& [date, cle] : FLignesParDate) cles.push_back(cle);
  const TDateTime maintenant = Now();
  for (const TypeCleLigne& cle : cles) {
    TypeLigne* ligne = Trouver(cle.Adresse, cle.Machine);
    if (!ligne) continue;
    const TDateTime age = maintenant - ligne->Valeur.DateDeDernierEvenement;
    // Tested before the exit delay, so a row past both is dropped without a journal entry. With
    // the default delays, an address listed 3 minutes ago leaves the black-list and keeps its row;
    // after 11 minutes the row itself goes.
    if (age > FDelaiSortieBlackList[DelaiOubliIndice]) {
      OublierLigne(cle);
      continue;
    }
    const TDateTime delai = FDelaiSortieBlackList[Indice(cle.Machine.isEmpty() ? TypeGenreEntiteABlacklister::EntiteIP
                                                                               : TypeGenreEntiteABlacklister::EntiteMachine)];
    if (ligne->Valeur.EnBlacklist && age > delai)
      SortirDeBlacklist(*ligne, BlackListageClientServeur_RS_RaisonPurge(), false);
  }
}

// --- Application filter, activation check ---

bool TClassBlackListageClientServeur::FiltreApplication(const QString& AIp, uint32_t AGenre) {
  if (!FFiltrageDesApplications) return true;
  const TypeAdresse adresse = AdresseDepuisTexte(AIp);
  if ((AGenre == PrivilegeIPAdresseServeurHttp || AGenre == PrivilegeIPAdresseServiceWeb) && !TestPlage(adresse, AGenre))
    return false;
  if (AGenre == PrivilegeIPAdresseClient)
    for (const auto& [privilege, interdiction] : FInterdictions)
      if (interdiction == PrivilegeIPAdresseClient && TestPlage(adresse, privilege)) return false;
  return true;
}

bool TClassBlackListageClientServeur::EstUneIPServeurAutorise(const QString& AIp) {
  return FiltreApplication(AIp, PrivilegeIPAdresseServeur);
}
bool TClassBlackListageClientServeur::EstUneIPServeurHttpAutorise(const QString& AIp) {
  return FiltreApplication(AIp, PrivilegeIPAdresseServeurHttp);
}
bool TClassBlackListageClientServeur::EstUneIPRelaisAutorise(const QString& AIp) {
  return FiltreApplication(AIp, PrivilegeIPAdresseRelais);
}
bool TClassBlackListageClientServeur::EstUneIPServiceWebAutorise(const QString& AIp) {
  return FiltreApplication(AIp, PrivilegeIPAdresseServiceWeb);
}
bool TClassBlackListageClientServeur::EstUneIPClientAutorise(const QString& AIp) {
  return FiltreApplication(AIp, PrivilegeIPAdresseClient);
}

// Refuses to start when addresses must be authorised and neither the controlled nor the privileged
// list has a range: AutoriserEvenement would then turn everyone away. When managing by ban, empty
// lists are a valid setting.
void TClassBlackListageClientServeur::ControlerParametresAvantActivation(const TypeContexteActivation&) {
  if (!FGererParInterdiction && FPlages[PrivilegeIPAdresseControlee].Bornes.empty() &&
      FPlages[PrivilegeIPAdressePrivilegiee].Bornes.empty())
    throw EErreurMiseEnServiceParametresSecuriteIncorrects(BlackListageClientServeur_RS_AucuneAdresseAutorisee());
}

// --- Reports ---

std::vector<TypeBlackListageCSIP> TClassBlackListageClientServeur::LignesParAnciennete() const {
  std::vector<TypeBlackListageCSIP> lignes;
  lignes.reserve(FLignesParDate.size());
  // Oldest event first. The lookup throws if the index names a missing row, so it relies on both
  // containers being in step. Copies are returned, which stay valid if rows are erased later.
  for (const auto& [date, cle] : FLignesParDate) lignes.push_back(FLignes.at(cle).Valeur);
  return lignes;
}

// Writes six fields per row, each followed by the separator, including the last. Nothing else
// marks the end of a row, so a reader has to count the fields in sixes.
void TClassBlackListageClientServeur::ProduireChainePourAffichageBlackListIP(QString& AChaine) {
  PurgerBlackList();
  AChaine.clear();
  const QString& s = FSeparateurPourAffichage;
  for (const TypeBlackListageCSIP& v : LignesParAnciennete()) {
    AChaine += (v.EnBlacklist ? BlackListageClientServeur_RS_EnBlackListe() : BlackListageClientServeur_RS_PasEnBlackListe()) +
               s + TexteAdresse(v) + s + v.IdentifiantMachine + s + HeureBlackListe(v.DateDeDernierEvenement) + s +
               QString::number(v.NombreEntreeEnBlackList) + s + QString::number(v.PointBlackList) + s;
  }
}

// Builds one table with five columns, the machine sharing the address cell. The cells of a row
// must keep the order of the headings: time, address, state, number of entries, points.
void TClassBlackListageClientServeur::ProduireChainePourAffichageHTMLBlackListIP(QString& AChaine) {
  PurgerBlackList();
  AChaine = QStringLiteral("<TABLE cellspacing=\"0\" cellpadding=\"0\"><TR align=center>") +
            QStringLiteral("<TD class=titre width=74px>") + BlackListageClientServeur_RS_TitreHeure() + QStringLiteral("</TD>") +
            QStringLiteral("<TD class=titre width=240px>") + BlackListageClientServeur_RS_TitreIP() + QStringLiteral("</TD>") +
            QStringLiteral("<TD class=titre width=34px>") + BlackListageClientServeur_RS_TitreEtat() + QStringLiteral("</TD>") +
            QStringLiteral("<TD class=titre width=48px>") + BlackListageClientServeur_RS_TitreNombreSuspensions() +
            QStringLiteral("</TD>") + QStringLiteral("<TD class=titreborddroit width=48px>") +
            BlackListageClientServeur_RS_TitrePoints() + QStringLiteral("</TD></TR>");
  for (const TypeBlackListageCSIP& v : LignesParAnciennete()) {
    QString ip = TexteAdresse(v);
    // The machine identifier is the host name a peer chose: escaped, so that
    // the console never renders a peer's markup.
    if (!v.IdentifiantMachine.isEmpty()) ip += QStringLiteral(" - ") + v.IdentifiantMachine.toHtmlEscaped();
    AChaine += QStringLiteral("<TR><TD class=contenubordgauche>") + HeureBlackListe(v.DateDeDernierEvenement) +
               QStringLiteral("</TD><TD class=contenu>") + ip + QStringLiteral("</TD>") +
               (v.EnBlacklist ? QStringLiteral("<TD align=\"center\" bgcolor=\"#FF0000\" class=contenu>S</TD>")
                              : QStringLiteral("<TD class=contenu>&nbsp;</TD>")) +
               QStringLiteral("<TD align=\"center\" class=contenu>") + QString::number(v.NombreEntreeEnBlackList) +
               QStringLiteral("</TD><TD align=\"center\" class=contenuborddroit>") + QString::number(v.PointBlackList) +
               QStringLiteral("</TD></TR>");
  }
  AChaine += QStringLiteral("</TABLE>");
}

KS_CLASSE_DEFINIE(EErreurMiseEnServiceParametresSecuriteIncorrects)
KS_CLASSE_DEFINIE(TClassBlackListageClientServeur)

}  // namespace ks
