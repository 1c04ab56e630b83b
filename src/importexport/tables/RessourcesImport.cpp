/*
 * Finds the teacher, promotion, TD, option, group or room that imported values describe, and for
 * several of these kinds creates it when the search fails. Searches read key indexes of the base's
 * tables, while creations and changes go through client helpers and services. The search functions
 * return a number, with 0 for not found or refused, and a bool output tells a row just made from
 * one already there. The functions that link two resources return the existing link instead, or 0
 * with a flag for a new link. Several counters near the end work on the current course and current
 * resource, so those cursors must be placed first.
 */
#include "importexport/tables/RessourcesImport.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "core/objects/Exception.h"
#include "importexport/tables/AppelProtege.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Groupe.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/interfaces/TypesServices.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesRessourcesCours.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/services/FonctionsClientServices.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace {

using G = TypeGenreRessource;

// The rows of a resources index equal to a key on its first AChamps fields.
template <class F>
TCardinalDynArray Ressources(TIndexComparaison<TypeRessource>* AIndex, int32_t AChamps, F&& ARemplir) {
  // The key starts value-initialised and ARemplir sets its fields. AChamps must not exceed the
  // leading index fields really filled, or rows would be compared against defaults.
  TypeRessource cle{};
  ARemplir(cle);
  return AIndex->Numeros(cle, AChamps);
}

// The resources of AGenre named ANom (and coded ACode, with AAvecCode).
TCardinalDynArray ParNomEtCode(TBaseXiKS& ABase, G AGenre, const QString& ANom, const QString& ACode, bool AAvecCode) {
  // Without AAvecCode the code is still written into the key, but the comparison stops after genre
  // and name, so it has no effect.
  return Ressources(ABase.XiRessource()->IndexGenreNomCode(), AAvecCode ? 3 : 2, [&](TypeRessource& r) {
    r.Genre = AGenre;
    r.Nom = ANom;
    r.Code = ACode;
  });
}

// The resource equal on (name, code); when none and the code is empty, the
// only one of the name; 0 when none.
uint32_t UniqueParNomEtCode(TBaseXiKS& ABase, G AGenre, const QString& ANom, const QString& ACode) {
  // With an empty code, a row whose own code is empty wins over homonyms that have one. If the
  // table holds (N, X) and (N, Y), the key (N, empty) gives 0, since nothing tells the two apart.
  // A code that is given but unmatched gives 0 even when the name is unique.
  const TCardinalDynArray egaux = ParNomEtCode(ABase, AGenre, ANom, ACode, true);
  if (!egaux.empty()) return egaux.front();
  if (!ACode.isEmpty()) return 0;
  const TCardinalDynArray homonymes = ParNomEtCode(ABase, AGenre, ANom, ACode, false);
  return homonymes.size() == 1 ? homonymes.front() : 0;
}

uint32_t ParIdentifiant(TBaseXiKS& ABase, G AGenre, const QString& AIdentifiant) {
  // An empty identifier would equal that of resources which have none, and return an unrelated
  // one.
  if (AIdentifiant.isEmpty()) return 0;
  const TCardinalDynArray trouves =
      Ressources(ABase.XiRessource()->IndexGenreIdentifiant(), 2, [&](TypeRessource& r) {
        r.Genre = AGenre;
        r.Identifiant = AIdentifiant;
      });
  return trouves.empty() ? 0 : trouves.front();
}

// The order of AGenres is a priority: the first genre holding the identifier wins and later ones
// are not searched.
uint32_t PremierParIdentifiant(TBaseXiKS& ABase, std::initializer_list<G> AGenres, const QString& AIdentifiant) {
  for (const G genre : AGenres)
    if (const uint32_t n = ParIdentifiant(ABase, genre, AIdentifiant)) return n;
  return 0;
}

// The teachers of a key of the resources table.
TCardinalDynArray ProfesseursNom(TBaseXiKS& ABase, const QString& ANom) {
  return Ressources(ABase.XiRessource()->IndexGenreNomPrenomCode(), 2, [&](TypeRessource& r) {
    r.Genre = G::Professeur;
    r.Nom = ANom;
  });
}
TCardinalDynArray ProfesseursNomPrenom(TBaseXiKS& ABase, const QString& ANom, const QString& APrenom) {
  // This index puts the first name before the name, so the three fields are needed for the name to
  // count in the comparison.
  return Ressources(ABase.XiRessource()->IndexGenrePrenomNom(), 3, [&](TypeRessource& r) {
    r.Genre = G::Professeur;
    r.Prenom = APrenom;
    r.Nom = ANom;
  });
}
TCardinalDynArray ProfesseursCodeNom(TBaseXiKS& ABase, const QString& ACode, const QString& ANom) {
  return Ressources(ABase.XiRessource()->IndexGenreCodeNom(), 3, [&](TypeRessource& r) {
    r.Genre = G::Professeur;
    r.Code = ACode;
    r.Nom = ANom;
  });
}
TCardinalDynArray ProfesseursPersonne(TBaseXiKS& ABase, const QString& ANom, const QString& APrenom,
                                      const QString& ACode) {
  return Ressources(ABase.XiRessource()->IndexGenreNomPrenomCode(), 4, [&](TypeRessource& r) {
    r.Genre = G::Professeur;
    r.Nom = ANom;
    r.Prenom = APrenom;
    r.Code = ACode;
  });
}

// Treats an ambiguous result as not found: one row gives its number, none or several give 0.
uint32_t Seul(const TCardinalDynArray& ANumeros) { return ANumeros.size() == 1 ? ANumeros.front() : 0; }

// The CAS login of a teacher in clear; empty without one, or when it cannot
// be read (a login that cannot be read matches no line).
QString LoginCAS(TBaseXiKS& ABase, uint32_t AProfesseur) {
  try {
    return ABase.RequetesVisu().Professeur->GetIdentifiantCAS(AProfesseur);
  } catch (const Exception&) {
    return {};
  }
}

// The teacher bearing the CAS login; 0 when none, or when the logins
// cannot be read (no routine raises for a line).
uint32_t ProfesseurParCAS(TBaseXiKS& ABase, const QString& ACAS) {
  try {
    return ABase.Requetes().Professeurs->ChercherProfesseurParIdentifiantCAS(ACAS);
  } catch (const Exception&) {
    return 0;
  }
}

uint32_t PartitionDe(TBaseXiKS& ABase, uint32_t ARessource) {
  return ABase.XiRelationRessourcePartition()->NumeroPartitionDeRessource(ARessource);
}

// NombreSalles of a room changed through the resources' service.
bool ModifierNombreSalles(TBaseXiKS& ABase, uint32_t ASalle, int32_t ANombre) {
  // The whole record is read again and passed back with one field changed, so the other fields
  // keep their stored values.
  return AppelProtege([&] {
    TypeRessource salle = ABase.XiRessource()->Lire(ASalle);
    salle.NombreSalles = ANombre;
    ProxyServiceRessource(ABase)->Modifier(ASalle, salle);
  });
}

template <class X>
uint32_t NumeroCourant(X* ATable) {
  // A table without a cursor manager gives 0, the same answer the callers treat as no current row.
  return ATable->GestionCourant() ? ATable->GestionCourant()->NumeroArticleCourant() : 0;
}

}  // namespace

// --- identifier lookups ---

uint32_t ChercherProfesseurParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant) {
  return ParIdentifiant(ABase, G::Professeur, AIdentifiant);
}
uint32_t ChercherGroupeParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant) {
  return ParIdentifiant(ABase, G::Groupe, AIdentifiant);
}
uint32_t ChercherPromotionParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant) {
  return ParIdentifiant(ABase, G::Classe, AIdentifiant);
}
uint32_t ChercherSalleParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant) {
  return ParIdentifiant(ABase, G::Salle, AIdentifiant);
}
// A TD bearing the identifier is preferred to an option bearing the same one.
uint32_t ChercherTDOuOptionParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant) {
  return PremierParIdentifiant(ABase, {G::TD, G::Option}, AIdentifiant);
}
uint32_t ChercherPromotionOuTDOptionParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant) {
  return PremierParIdentifiant(ABase, {G::Classe, G::TD, G::Option}, AIdentifiant);
}
uint32_t ChercherRessourcePromotionParIdentifiant(TBaseXiKS& ABase, const QString& AIdentifiant) {
  return PremierParIdentifiant(ABase, {G::Groupe, G::Classe, G::TD, G::Option}, AIdentifiant);
}

// --- teachers ---

uint32_t ChercherOuCreerProfesseurParNom(TBaseXiKS& ABase, const QString& ANom, const QString& ACode,
                                         bool ACreationAutorisee, int32_t AApportAnnuel, const QString& APrenom,
                                         bool& AHomonyme, bool& AEstCree) {
  // Both flags are cleared before the first return, so a teacher found rather than created leaves
  // them false.
  AHomonyme = false;
  AEstCree = false;
  // A creation with the parts given; AHomonyme as asked, kept only when made.
  const auto creer = [&](const QString& ACodeCree, const QString& APrenomCree, bool AEstHomonyme) -> uint32_t {
    // When creation is not allowed, the caller gets 0 with both flags false, exactly as when a
    // creation fails.
    if (!ACreationAutorisee) return 0;
    const uint32_t cree = CreerProfesseurClient(ABase, ACodeCree, ANom, APrenomCree, AApportAnnuel);
    AEstCree = cree != 0;
    AHomonyme = AEstCree && AEstHomonyme;
    return cree;
  };
  // The teachers sharing the name decide the rest. With none, there is nothing to confuse the new
  // teacher with, so it is created unflagged; otherwise the path depends on which of first name
  // and code are given.
  const TCardinalDynArray homonymes = ProfesseursNom(ABase, ANom);
  if (homonymes.empty()) return creer(ACode, APrenom, false);
  const bool avecPrenom = !APrenom.isEmpty();
  const bool avecCode = !ACode.isEmpty();
  TXiRessource& ressources = *ABase.XiRessource();
  const uint32_t seulHomonyme = Seul(homonymes);
  // With a name alone, a single homonym is accepted whatever its first name and code. Two or more
  // cannot be told apart, so a new teacher is created and flagged.
  if (!avecPrenom && !avecCode) {
    if (seulHomonyme) return seulHomonyme;
    return creer(QString(), QString(), true);
  }
  // With a first name, a single exact match wins. Failing that, a lone homonym is taken if its
  // first name is blank, its code being ignored. If the table holds only (N, P1), a line for (N,
  // P2) therefore creates a flagged homonym.
  if (avecPrenom && !avecCode) {
    if (const uint32_t n = Seul(ProfesseursNomPrenom(ABase, ANom, APrenom))) return n;
    if (seulHomonyme && Trim(ressources.Lire(seulHomonyme).Prenom).isEmpty()) return seulHomonyme;
    return creer(QString(), APrenom, true);
  }
  // With both parts, an exact match comes first, the first row being taken if there are
  // duplicates. A lone homonym is accepted only if it has neither code nor first name, since a
  // part it does carry could contradict the line.
  if (avecPrenom && avecCode) {
    const TCardinalDynArray egaux = ProfesseursPersonne(ABase, ANom, APrenom, ACode);
    if (!egaux.empty()) return egaux.front();
    if (seulHomonyme) {
      const TypeRessource seul = ressources.Lire(seulHomonyme);
      if (seul.Code.isEmpty() && Trim(seul.Prenom).isEmpty()) return seulHomonyme;
    }
    // The flag is narrower here than in the other cases: sharing the name is not enough, the code
    // or first name must match too. If the table holds (N, P1, C1), a line (N, P2, C2) is created
    // unflagged, while (N, P1, C2) is created flagged.
    const bool homonyme =
        !ProfesseursCodeNom(ABase, ACode, ANom).empty() || !ProfesseursNomPrenom(ABase, ANom, APrenom).empty();
    return creer(ACode, APrenom, homonyme);
  }
  // Last case, a code without a first name. Several teachers with this code and name count as no
  // match, and a lone homonym is accepted if its code is empty, whatever its first name.
  if (const uint32_t n = Seul(ProfesseursCodeNom(ABase, ACode, ANom))) return n;
  if (seulHomonyme && ressources.Lire(seulHomonyme).Code.isEmpty()) return seulHomonyme;
  return creer(ACode, QString(), true);
}

// Checks that a teacher does not contradict the CAS login and identifier of a line. An empty value
// is not checked. A given value that differs from the teacher's own is tolerated only when the
// teacher has none and the search finds no bearer of it. For identifier I2, a teacher with I1 is
// refused, and so is one with no identifier if another teacher bears I2.
bool ProfesseurAcceptable(TBaseXiKS& ABase, uint32_t AProfesseur, const QString& ACAS, const QString& AIdentifiant) {
  if (AProfesseur == 0 || !ABase.XiRessource()->ArticleExiste(AProfesseur)) return false;
  if (!ACAS.isEmpty()) {
    const QString login = LoginCAS(ABase, AProfesseur);
    const bool porte = ProfesseurParCAS(ABase, ACAS) != 0;
    if ((porte || !login.isEmpty()) && login != ACAS) return false;
  }
  if (!AIdentifiant.isEmpty()) {
    const QString identifiant = ABase.XiRessource()->Lire(AProfesseur).Identifiant;
    const bool porte = ChercherProfesseurParIdentifiant(ABase, AIdentifiant) != 0;
    if ((porte || !identifiant.isEmpty()) && identifiant != AIdentifiant) return false;
  }
  return true;
}

// Tries the keys in order: CAS login, identifier, then name. A key that finds nobody passes on to
// the next, but one that finds a teacher contradicting the line ends the search with 0. Falling
// through instead could match or create another teacher for a line whose keys disagree.
uint32_t ChercherOuCreerProfesseur(TBaseXiKS& ABase, const QString& ACAS, const QString& AIdentifiant,
                                   bool ACreationAutorisee, int32_t AApportAnnuel, const QString& APrenom,
                                   const QString& ACode, const QString& ANom, bool& AHomonyme, bool& AEstCree) {
  AHomonyme = false;
  AEstCree = false;
  uint32_t professeur = 0;
  if (!ACAS.isEmpty()) {
    professeur = ProfesseurParCAS(ABase, ACAS);
    if (professeur && !ProfesseurAcceptable(ABase, professeur, ACAS, AIdentifiant)) return 0;
  }
  if (!professeur && !AIdentifiant.isEmpty()) {
    professeur = ChercherProfesseurParIdentifiant(ABase, AIdentifiant);
    if (professeur && !ProfesseurAcceptable(ABase, professeur, ACAS, AIdentifiant)) return 0;
  }
  if (!professeur && !ANom.isEmpty()) {
    professeur = ChercherOuCreerProfesseurParNom(ABase, ANom, ACode, ACreationAutorisee, AApportAnnuel, APrenom,
                                                 AHomonyme, AEstCree);
    // A teacher just created skips the check: neither ACAS nor AIdentifiant was handed to the
    // creation, so the row is new rather than a candidate to compare.
    if (professeur && !AEstCree && !ProfesseurAcceptable(ABase, professeur, ACAS, AIdentifiant)) return 0;
  }
  return professeur;
}

// --- promotions, partitions, TD, options, groups ---

uint32_t ChercherPartition(TBaseXiKS& ABase, const QString& ANom, uint32_t APromotion) {
  return ABase.XiPartition()->NumeroParClasseEtNom(APromotion, ANom);
}

// The creation call is used only as a success test, so the number comes from a second search.
// AEstCree stays false if that search finds nothing.
uint32_t ChercherOuCreerPartition(TBaseXiKS& ABase, const QString& ANom, uint32_t APromotion, bool& AEstCree) {
  AEstCree = false;
  if (const uint32_t trouvee = ChercherPartition(ABase, ANom, APromotion)) return trouvee;
  if (!CreerPartitionClient(ABase, ANom, APromotion)) return 0;
  const uint32_t creee = ChercherPartition(ABase, ANom, APromotion);
  AEstCree = creee != 0;
  return creee;
}

// A promotion is matched by name and code, and APartition is ignored for it. A TD or option must
// also belong to APartition, so the same name under another partition does not match and a new
// resource is created. Another genre gives 0.
uint32_t ChercherOuCreerRessourcePromotionDeGenre(TBaseXiKS& ABase, TypeGenreRessource AGenre, const QString& ANom,
                                                  const QString& ACode, uint32_t APartition, bool& AEstCree) {
  AEstCree = false;
  uint32_t cree = 0;
  if (AGenre == G::Classe) {
    if (const uint32_t trouvee = UniqueParNomEtCode(ABase, AGenre, ANom, ACode)) return trouvee;
    cree = CreerClasseClient(ABase, ACode, ANom, 0, cCouleurRessourceImportee);
  } else if (AGenre == G::TD || AGenre == G::Option) {
    TCardinalDynArray candidats = ParNomEtCode(ABase, AGenre, ANom, ACode, true);
    // Unlike UniqueParNomEtCode, several homonyms are kept here, because the partition test below
    // chooses between them.
    if (candidats.empty() && ACode.isEmpty()) candidats = ParNomEtCode(ABase, AGenre, ANom, ACode, false);
    for (const uint32_t candidat : candidats)
      if (PartitionDe(ABase, candidat) == APartition) return candidat;
    cree = AGenre == G::TD
               ? CreerTDClient(ABase, ACode, ANom, cCouleurRessourceImportee, APartition, true, 0)
               : CreerOptionClient(ABase, ACode, ANom, cCouleurRessourceImportee, APartition, 0);
  }
  AEstCree = cree != 0;
  return cree;
}

uint32_t ChercherOuCreerRessourcePromotion(TBaseXiKS& ABase, TypeGenreRessource AGenre, const QString& APromotion,
                                           const QString& ACodePromotion, const QString& APartition,
                                           const QString& APartie, const QString& ACodePartie, bool& ATDOptionCree,
                                           bool& APartitionCree, bool& APromotionCree) {
  ATDOptionCree = false;
  APartitionCree = false;
  APromotionCree = false;
  // These tests come before the first creation, so a line lacking a required name, or with an
  // unsupported genre, leaves the base untouched.
  if (APromotion.isEmpty()) return 0;
  if (AGenre == G::TD && (APartition.isEmpty() || APartie.isEmpty())) return 0;
  if (AGenre == G::Option && APartie.isEmpty()) return 0;
  if (AGenre != G::Classe && AGenre != G::TD && AGenre != G::Option) return 0;
  // The promotion comes first because a partition is looked up by promotion and name.
  // APromotionCree can be true even when a later step makes the function return 0.
  const uint32_t promotion =
      ChercherOuCreerRessourcePromotionDeGenre(ABase, G::Classe, APromotion, ACodePromotion, 0, APromotionCree);
  if (AGenre == G::Classe || promotion == 0) return promotion;
  uint32_t partition = 0;
  // A TD cannot do without its partition, which is created if needed. For an option the partition
  // is optional and only searched: an unknown name leaves 0, and the option is then searched and
  // created with partition 0.
  if (AGenre == G::TD) {
    partition = ChercherOuCreerPartition(ABase, APartition, promotion, APartitionCree);
    if (partition == 0) return 0;
  } else if (!APartition.isEmpty()) {
    partition = ChercherPartition(ABase, APartition, promotion);
  }
  return ChercherOuCreerRessourcePromotionDeGenre(ABase, AGenre, APartie, ACodePartie, partition, ATDOptionCree);
}

// Search without creation. The promotion is matched by name alone and must be unique. A TD
// requires a known partition, whereas an option whose partition is not found is compared with
// partition 0.
uint32_t ChercherTDOptionDansPartition(TBaseXiKS& ABase, TypeGenreRessource AGenre, const QString& APromotion,
                                       const QString& APartition, const QString& APartie) {
  const uint32_t promotion = Seul(ParNomEtCode(ABase, G::Classe, APromotion, QString(), false));
  if (promotion == 0 || AGenre == G::Classe) return promotion;
  if (AGenre != G::TD && AGenre != G::Option) return 0;
  const uint32_t partition = ChercherPartition(ABase, APartition, promotion);
  if (AGenre == G::TD && partition == 0) return 0;
  for (const uint32_t candidat : ParNomEtCode(ABase, AGenre, APartie, QString(), false))
    if (PartitionDe(ABase, candidat) == partition) return candidat;
  return 0;
}

// A name without code shared by several groups that all have a code counts as not found, so it
// leads to a creation.
uint32_t ChercherOuCreerGroupe(TBaseXiKS& ABase, const QString& ANom, const QString& ACode, bool& AEstCree) {
  AEstCree = false;
  if (const uint32_t trouve = UniqueParNomEtCode(ABase, G::Groupe, ANom, ACode)) return trouve;
  const uint32_t cree = CreerGroupeClient(ABase, ACode, ANom, 0, cCouleurRessourceImportee);
  AEstCree = cree != 0;
  return cree;
}

// A non-zero result is the link that already existed. After an addition the result is 0 and
// AAjoute tells success from failure, so the return value alone must not be read as an error. The
// service takes the component first and the group second, the reverse of the link search.
uint32_t AjouterComposanteAuGroupe(TBaseXiKS& ABase, uint32_t AGroupe, uint32_t ARessource, bool& AAjoute) {
  AAjoute = false;
  if (const uint32_t lien = ABase.XiRelationRessources()->IdentParNumerosRessources(AGroupe, ARessource)) return lien;
  AAjoute = AppelProtege([&] { ServiceGroupe(ABase)->AjouterComposante(ARessource, AGroupe); });
  return 0;
}

// --- rooms ---

uint32_t ChercherOuCreerSalleParNom(TBaseXiKS& ABase, const QString& ANom, const QString& ACode, bool& AEstCree) {
  AEstCree = false;
  if (const uint32_t trouvee = UniqueParNomEtCode(ABase, G::Salle, ANom, ACode)) return trouvee;
  const uint32_t creee = CreerSalleClient(ABase, ACode, ANom, 0);
  AEstCree = creee != 0;
  return creee;
}

uint32_t ChercherOuCreerGroupeDeSalles(TBaseXiKS& ABase, const QString& ANom, const QString& ACode, bool& AEstCree) {
  // A room found by name is returned as it is, even if its NombreSalles is below 2;
  // RattacherSalleAuGroupe raises the number when a room needs a place.
  const uint32_t groupe = ChercherOuCreerSalleParNom(ABase, ANom, ACode, AEstCree);
  // A room group stands for 2 rooms at least; a creation that cannot say so
  // stays a room, which the next line's attachment raises.
  if (AEstCree) ModifierNombreSalles(ABase, groupe, 2);
  return groupe;
}

// The identifier takes precedence over the name, and AGroupeDeSalles matters only when the search
// goes on by name.
uint32_t ChercherOuCreerSalle(TBaseXiKS& ABase, const QString& ANom, const QString& ACode, bool AGroupeDeSalles,
                              const QString& AIdentifiant, bool& AEstCree) {
  AEstCree = false;
  if (const uint32_t trouvee = ChercherSalleParIdentifiant(ABase, AIdentifiant)) return trouvee;
  if (ANom.isEmpty()) return 0;
  const uint32_t salle = AGroupeDeSalles ? ChercherOuCreerGroupeDeSalles(ABase, ANom, ACode, AEstCree)
                                         : ChercherOuCreerSalleParNom(ABase, ANom, ACode, AEstCree);
  // A room found by name but bearing another identifier is refused, not duplicated: for a line
  // with I2, a room with I1 gives 0. A room without an identifier is accepted, and a new one has
  // nothing to compare.
  if (salle && !AEstCree && !AIdentifiant.isEmpty()) {
    const QString identifiant = ABase.XiRessource()->Lire(salle).Identifiant;
    if (!identifiant.isEmpty() && identifiant != AIdentifiant) return 0;
  }
  return salle;
}

// Follows the same return convention as AjouterComposanteAuGroupe: an existing link is returned,
// otherwise 0 with AAttache giving the outcome.
uint32_t RattacherSalleAuGroupe(TBaseXiKS& ABase, uint32_t AGroupe, uint32_t ASalle, bool& AAttache) {
  AAttache = false;
  if (const uint32_t lien = ABase.XiRelationRessources()->IdentParNumerosRessources(AGroupe, ASalle)) return lien;
  if (!ABase.XiRessource()->ArticleExiste(AGroupe)) return 0;
  // The group must have a free place before the attachment. With NombreSalles at 2 and two rooms
  // linked, it is first raised to 3; with one room linked it stays at 2. If the raise fails, the
  // room is not attached.
  const int32_t places = ABase.XiRessource()->Lire(AGroupe).NombreSalles;
  if (NombreSallesDuGroupe(ABase, AGroupe) >= places && !ModifierNombreSalles(ABase, AGroupe, places + 1)) return 0;
  AAttache = AppelProtege([&] {
    const uint32_t salles[] = {ASalle};
    ServiceSalle(ABase)->ModifierGroupeDeSalleDuTableau(salles, AGroupe, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  });
  return 0;
}

// The group is returned even when the room could not be attached, and AEstCree speaks of the group
// alone.
uint32_t ChercherOuCreerGroupeDeSallesDeLaSalle(TBaseXiKS& ABase, uint32_t ASalle, const QString& ANomGroupe,
                                                const QString& ACodeGroupe, bool& AEstCree) {
  const uint32_t groupe = ChercherOuCreerGroupeDeSalles(ABase, ANomGroupe, ACodeGroupe, AEstCree);
  if (groupe) {
    bool attachee = false;
    RattacherSalleAuGroupe(ABase, groupe, ASalle, attachee);
  }
  return groupe;
}

// --- counters ---

int32_t NombreMaxRelationsCoursRessourceParSemaine(TBaseXiKS& ABase, const TypeDomaine& ADomaine) {
  // Counts, week by week, the links between the current course and the current resource, then
  // takes the highest count among the weeks of ADomaine. Links on weeks {1, 2} and {2, 3} give 1,
  // 2, 1: the result is 2 for a domain holding week 2, and 1 for {1, 3}.
  const uint32_t cours = NumeroCourant(ABase.XiCours());
  const uint32_t ressource = NumeroCourant(ABase.XiRessource());
  TXiRelationCours& liens = *ABase.XiRelationCours();
  // Weeks run from 1 to 52 and index the array directly, hence 53 entries with entry 0 unused.
  std::array<int32_t, 53> parSemaine{};
  // Orders are read from 1 upwards and the first one without a link ends the loop, so the count
  // relies on orders having no gap.
  for (int32_t ordre = 1;; ++ordre) {
    const uint32_t lien = liens.NumeroParCoursRessourceEtOrdre(cours, ressource, ordre);
    if (lien == 0) break;
    const TypeDomaine semaines = liens.Lire(lien).DomaineRelation;
    for (int32_t s = 1; s <= 52; ++s)
      if (semaines.Contient(s)) ++parSemaine[std::size_t(s)];
  }
  int32_t maximum = 0;
  for (int32_t s = 1; s <= 52; ++s)
    if (ADomaine.Contient(s)) maximum = std::max(maximum, parSemaine[std::size_t(s)]);
  return maximum;
}

int32_t NombreSallesDuCoursDansGroupe(TBaseXiKS& ABase, uint32_t AGroupe) {
  const uint32_t cours = NumeroCourant(ABase.XiCours());
  TXiRelationCours& liens = *ABase.XiRelationCours();
  TRequetesSalles& salles = *ABase.Requetes().Salles;
  int32_t nombre = 0;
  for (const uint32_t lien : liens.IdentsParCoursEtGenreRessource(cours, G::Salle)) {
    const uint32_t salle = liens.Lire(lien).NumeroRessource;
    // A link to the group itself counts as well as a link to one of its rooms. A course linked to
    // group 7 and to a room of group 7 gives 2.
    if (salle == AGroupe || salles.GetGroupeDeSalles(salle) == AGroupe) ++nombre;
  }
  return nombre;
}

int32_t NombreSallesDuGroupe(TBaseXiKS& ABase, uint32_t AGroupe) {
  return int32_t(ABase.Requetes().Salles->ListeSallesDuGroupe(AGroupe).size());
}

// The result travels through AMaximum, which is raised or left alone; the return value is the
// constant 0. A CoursPere course is skipped, as is the case of no current course.
int32_t MaxSallesDuCoursCourant(TBaseXiKS& ABase, int32_t& AMaximum) {
  const uint32_t cours = NumeroCourant(ABase.XiCours());
  if (cours && ABase.XiCours()->Lire(cours).ParenteCours != TypeParenteCours::CoursPere)
    AMaximum = std::max(AMaximum, NombreSallesDuCoursDansGroupe(ABase, NumeroCourant(ABase.XiRessource())));
  return 0;
}

// Returns the largest of three needs: the rooms linked to the current group, the most rooms of the
// group used by one course, and the peak given by the query over the time grid. Needs of 2, 3 and
// 1 give 3.
int32_t NombreSallesNecessaires(TBaseXiKS& ABase) {
  const uint32_t groupe = NumeroCourant(ABase.XiRessource());
  if (groupe == 0) return 0;
  int32_t maximum = NombreSallesDuGroupe(ABase, groupe);
  // The courses of the group (and of its rooms), the course cursor put back.
  TGestionCourant_* courant = ABase.XiCours()->GestionCourant();
  // MaxSallesDuCoursCourant reads the course from the cursor, so the loop has to move it. The
  // former position is kept for the return to it after the loop; if there was none, the cursor
  // stays where the loop left it.
  const uint32_t avant = courant->NumeroArticleCourant();
  std::vector<uint32_t> coursVus;
  TXiRelationCours& liens = *ABase.XiRelationCours();
  for (const uint32_t lien : liens.IdentsParRessourceSurAnnee(groupe)) {
    const uint32_t cours = liens.Lire(lien).NumeroCours;
    // A course may have several links to the group, and one visit is enough because its rooms are
    // counted together.
    if (std::find(coursVus.begin(), coursVus.end(), cours) != coursVus.end()) continue;
    coursVus.push_back(cours);
    if (courant->Acceder(cours)) MaxSallesDuCoursCourant(ABase, maximum);
  }
  if (avant) courant->Acceder(avant);
  // Without time parameters this third need is left out. The bounds passed are 0 and one below
  // GetNonPlace(), which keeps that value itself outside.
  if (ITempsGrille* temps = ABase.ParametresTemps()) {
    maximum = std::max(maximum, ABase.Requetes().RessourcesCours->NombreMaxCoursDansGroupeDeSalles(
                                    groupe, cDomaineComplet, 0, temps->GetNonPlace() - 1, {}));
  }
  return maximum;
}

// --- resource-subject probes ---

bool RelationRessourceMatiereExiste(TBaseXiKS& ABase, uint32_t AMatiere, TypeGenreRessource AGenre,
                                    uint32_t ARessource) {
  // On success the link becomes the current row of its table, so this test moves a cursor. It also
  // answers false when the link is found but the cursor cannot reach it.
  TXiRelationRessourceMatiere& liens = *ABase.XiRelationRessourceMatiere();
  const uint32_t lien = liens.NumeroParRessourceEtMatiere(AGenre, ARessource, AMatiere);
  return lien != 0 && liens.GestionCourant()->Acceder(lien);
}

bool RelationRessourceMatiereExisteAvecGenre(TBaseXiKS& ABase, uint32_t AMatiere, TypeGenreRessource AGenre,
                                             uint32_t ARessource) {
  // Same test and same cursor move through the index that begins with the subject; the three key
  // fields are compared, so the genre must match as well.
  TXiRelationRessourceMatiere& liens = *ABase.XiRelationRessourceMatiere();
  TypeRelationRessourceMatiere cle{};
  cle.NumeroMatiere = AMatiere;
  cle.GenreRessource = AGenre;
  cle.NumeroRessource = ARessource;
  const uint32_t lien = liens.IndexMatiereGenreRessource()->Premier(cle, 3);
  return lien != 0 && liens.GestionCourant()->Acceder(lien);
}

// Takes the genre from the resource itself, which must therefore exist before it is read. The link
// cursor is put back afterwards, unless no link was current before the call, in which case a link
// found stays current.
bool RelationRessourceMatiereExistePourRessource(TBaseXiKS& ABase, uint32_t AMatiere, uint32_t ARessource) {
  if (!ABase.XiRessource()->ArticleExiste(ARessource)) return false;
  TGestionCourant_* courant = ABase.XiRelationRessourceMatiere()->GestionCourant();
  const uint32_t avant = courant->NumeroArticleCourant();
  const bool existe =
      RelationRessourceMatiereExiste(ABase, AMatiere, ABase.XiRessource()->Lire(ARessource).Genre, ARessource);
  if (avant) courant->Acceder(avant);
  return existe;
}

}  // namespace ks
