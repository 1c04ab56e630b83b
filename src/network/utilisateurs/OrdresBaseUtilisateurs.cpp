/*
 * Carries one change of a users-base row from the owner to the copies, and applies it there. On
 * the sending side OrdreChangementDepuisBase reads the row and fills an order, which the common
 * class serialises as kind, ident and row. On the receiving side the same layout is read back and
 * checked, then Traiter applies it to the local base, notifies the registry of the table and
 * answers an error if saving failed. Rows refer to each other by ident while travelling, and by
 * number inside a base, so each side translates. EcrireLigne and LireLigne of a class must stay in
 * step, field by field.
 */
#include "network/utilisateurs/OrdresBaseUtilisateurs.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/RoutinesTexte.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/RegistresChangementsUtilisateurs.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"

namespace ks {

KS_CHAINE_RESSOURCE(OrdresBaseUtilisateurs, ValeurInconnue, "Valeur inconnue dans un ordre de la base utilisateurs : %s = %d")

namespace ordresbaseutilisateurs {

// The writer puts this many zeros before the logged-user counts, and the next constant's number
// after them; the reader skips the same amounts. A change made on one side only would shift the
// fields that follow.
constexpr int NombreEntiersReservesAvant = 20;
constexpr int NombreEntiersReservesApres = 37;

// Turns the formatter's negative return codes into an exception, so a chain of reads stops at the
// first failure instead of carrying on with unset values.
void Lu(int32_t ACode) {
  if (ACode < 0) throw EReadError(Exception_RS_ErreurLectureFlux());
}

// An enumeration read from AValeur, refused when above AMax.
uint8_t Enumeration(int64_t AValeur, int64_t AMax, const char* ANom) {
  // The test is made on 64 bits, before the narrowing to a byte: 256 would otherwise become 0 and
  // pass for a valid value. With AMax = 3, 3 is accepted, 4 and -1 are refused.
  if (AValeur < 0 || AValeur > AMax)
    throw EReadError(Format(OrdresBaseUtilisateurs_RS_ValeurInconnue(), QString::fromLatin1(ANom), int32_t(AValeur)));
  return uint8_t(AValeur);
}

uint8_t LireOctetEnumere(IFormatter* AFormateur, int64_t AMax, const char* ANom) {
  uint8_t valeur = 0;
  Lu(AFormateur->LireByte(valeur));
  return Enumeration(valeur, AMax, ANom);
}

void EcrireAdressesLocales(IFormatter* AFormateur, const std::vector<QString>& AAdresses) {
  // The count takes 16 bits, so the list is cut at 65535 entries. The loop stops at the same
  // bound: for 70000 addresses, 65535 is announced and 65535 strings follow, which keeps the
  // reader aligned.
  AFormateur->EcrireWord(uint16_t(std::min<size_t>(AAdresses.size(), 0xFFFF)));
  for (size_t i = 0; i < AAdresses.size() && i < 0xFFFF; ++i) AFormateur->EcrireString(AAdresses[i]);
}

void LireAdressesLocales(IFormatter* AFormateur, std::vector<QString>& AAdresses) {
  uint16_t nombre = 0;
  Lu(AFormateur->LireWord(nombre));
  // Each address holds at least its length: a count beyond the bytes left is refused first.
  if (!AFormateur->VerifierReste(int64_t(nombre))) throw EReadError(Exception_RS_ErreurLectureFlux());
  // Cleared only once the count is accepted. A string that fails later leaves the list partly
  // filled, which is why the callers pass the list of a local row.
  AAdresses.clear();
  for (uint16_t i = 0; i < nombre; ++i) {
    QString adresse;
    Lu(AFormateur->LireString(adresse));
    AAdresses.push_back(adresse);
  }
}

void EcrireChaines(IFormatter* AFormateur, std::initializer_list<const QString*> AChaines) {
  for (const QString* c : AChaines) AFormateur->EcrireString(*c);
}

// The order of the pointers is the order in the stream, and has to match the list given to
// EcrireChaines for the same fields.
void LireChaines(IFormatter* AFormateur, std::initializer_list<QString*> AChaines) {
  for (QString* c : AChaines) Lu(AFormateur->LireString(*c));
}

void EcrireEntiersNuls(IFormatter* AFormateur, int ANombre) {
  for (int i = 0; i < ANombre; ++i) AFormateur->EcrireInteger(0);
}

// The values are read only to move forward; they are not required to be zero.
void IgnorerEntiers(IFormatter* AFormateur, int ANombre) {
  for (int i = 0; i < ANombre; ++i) {
    int32_t reserve = 0;
    Lu(AFormateur->LireInteger(reserve));
  }
}

// A byte array as its 32-bit length and the bytes; a length beyond the bytes left is refused.
void EcrireOctets(IFormatter* AFormateur, const TByteDynArray& AOctets) {
  AFormateur->EcrireInteger(int32_t(AOctets.size()));
  if (!AOctets.empty()) AFormateur->EcrireOctets(AOctets.data(), int32_t(AOctets.size()));
}

void LireOctets(IFormatter* AFormateur, TByteDynArray& AOctets) {
  int32_t taille = 0;
  Lu(AFormateur->LireInteger(taille));
  // Tested before the allocation below: a negative length converted to size_t would become huge,
  // and a length larger than the data would reserve memory for nothing.
  if (taille < 0 || !AFormateur->VerifierReste(taille)) throw EReadError(Exception_RS_ErreurLectureFlux());
  TByteDynArray octets(size_t(taille), 0);
  if (taille > 0) Lu(AFormateur->LireOctets(octets.data(), taille));
  // The bytes are gathered in a local array first, so a failed read leaves AOctets as it was.
  AOctets = std::move(octets);
}

// The text form read back; refused (EReadError) when it is not one, or when
// its block (not empty) does not decipher. The clear text is wiped at once.
void ValeurChiffreeDepuisTexte(const QString& ATexte, QByteArray& ABloc, uint32_t& AMode) {
  TypeMotDePasseChiffre valeur;
  // A text that cannot be parsed is reported as a stream read error, so the caller meets the same
  // exception type as for a truncated order.
  try {
    valeur.DepuisChaineHexa(ATexte);
  } catch (const Exception&) {
    throw EReadError(Exception_RS_ErreurLectureFlux());
  }
  if (!valeur.FValeurChiffree.isEmpty()) {
    QString clair;
    // The deciphering is only a check: its result is dropped and the enciphered block is what gets
    // kept. The wipe comes before the test of lisible so that it also happens on the path that
    // raises.
    const bool lisible = TryDechiffrerValeur(valeur.FValeurChiffree, clair);
    EffacerTexteClair(clair);
    if (!lisible) throw EReadError(ValeursChiffrees_RS_ErreurDechiffrement());
  }
  // Both outputs are set after the last check, so a refused text changes neither.
  ABloc = valeur.FValeurChiffree;
  AMode = valeur.FModeComparaison;
}

// Translates an ident received from the owner into the row number of this base. A null table gives
// 0, the value these orders use for no row.
uint32_t Numero(TXiClientServeur_* ATable, uint32_t AIdent) { return ATable ? ATable->NumeroDepuisIdent(AIdent) : 0; }

// Tells the registry of AOrdre's table of the change it applied.
void NotifierRegistre(TOrdreModificationBaseUtilisateurs& AOrdre, TBaseXiUTI& ABase) {
  // The order's concrete type selects the registry. An order class absent from this chain would be
  // applied without any registry being told.
  if (dynamic_cast<TOrdreModificationServeurDonnees*>(&AOrdre))
    NotifierChangementsServeursDonnees(AOrdre.FGenreModif, AOrdre.FIdent, ABase.ServeursDonnees());
  else if (dynamic_cast<TOrdreModificationServeurSecondaire*>(&AOrdre))
    NotifierChangementsServeursSecondaires(AOrdre.FGenreModif, AOrdre.FIdent, ABase.ServeursSecondaires());
  else if (dynamic_cast<TOrdreModificationAffectationUtilisateur*>(&AOrdre))
    NotifierChangementsAffectationsUtilisateurs(AOrdre.FGenreModif, AOrdre.FIdent, ABase.Affectations());
  else if (dynamic_cast<TOrdreModificationUtilisateur*>(&AOrdre))
    NotifierChangementsUtilisateurs(AOrdre.FGenreModif, AOrdre.FIdent, ABase.Utilisateurs());
  else if (dynamic_cast<TOrdreModificationGroupeUtilisateurs*>(&AOrdre))
    NotifierChangementsGroupesUtilisateurs(AOrdre.FGenreModif, AOrdre.FIdent, ABase.Groupes());
}

}  // namespace ordresbaseutilisateurs

using namespace ordresbaseutilisateurs;

// --- the common part ---------------------------------------------------------------------

void TOrdreModificationBaseUtilisateurs::Traiter(Ptr<IResultat>& AResultat) {
  // A null result means there is nothing to report. It stays null when no users-base manager is
  // registered or no base is loaded, and the order is then dropped without an error.
  AResultat = nullptr;
  Ptr<IGestionNetBaseUtilisateurs> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion)) return;
  TNetBaseUTI* base = gestion->GetNetBaseUTI();
  if (!base || !base->BaseXiUTI()) return;
  const bool enregistre = Appliquer(*base);
  // The change is in the copy (saved or not): the registry of its table hears of it.
  ordresbaseutilisateurs::NotifierRegistre(*this, *base->BaseXiUTI());
  // The error covers the saving only, and is built after the notification because the copy in
  // memory has already changed.
  if (!enregistre) AResultat = Nouveau<TErreur>(base->ErreurEnregistrement());
}

void TOrdreModificationBaseUtilisateurs::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireInteger(int32_t(FGenreModif));
  AFormateur->EcrireCardinal(FIdent);
  // A deletion needs no more than the kind and the ident. The reader tests the same condition on
  // the kind it has just read, so both tests must change together.
  if (FGenreModif != TypeGenreModifBU::GM_Suppression) EcrireLigne(AFormateur);
}

void TOrdreModificationBaseUtilisateurs::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  int32_t genre = 0;
  Lu(AFormateur->LireInteger(genre));
  // GM_Suppression is used as the highest accepted value: a kind added after it would be refused
  // here until this bound follows.
  FGenreModif = TypeGenreModifBU(Enumeration(genre, int64_t(TypeGenreModifBU::GM_Suppression), "TypeGenreModifBU"));
  Lu(AFormateur->LireCardinal(FIdent));
  if (FGenreModif != TypeGenreModifBU::GM_Suppression) LireLigne(AFormateur);
}

// --- data servers ---------------------------------------------------------------------------

void TOrdreModificationServeurDonnees::EcrireLigne(IFormatter* AFormateur) {
  const TypeParametresPublication& p = FLigne.ParametresPublication;
  AFormateur->EcrireCardinal(FLigne.Ident);
  EcrireChaines(AFormateur, {&FLigne.GUID, &FLigne.NomSysteme, &FLigne.NomPublie, &FLigne.FichierBase});
  EcrireEntiersNuls(AFormateur, NombreEntiersReservesAvant);
  // No count precedes these numbers: the reader takes as many as its own row holds, so both sides
  // must agree on the size of NbUtilisateursLogues.
  for (int32_t nombre : FLigne.NbUtilisateursLogues) AFormateur->EcrireInteger(nombre);
  EcrireEntiersNuls(AFormateur, NombreEntiersReservesApres);
  AFormateur->EcrireByte(uint8_t(FLigne.Etat));
  EcrireChaines(AFormateur, {&p.AdresseIPEcoute, &p.PortTcpEcoute, &p.AdresseIPEcouteAdmin, &p.PortTcpAdmin});
  EcrireAdressesLocales(AFormateur, p.AdressesIPLocale);
  EcrireChaines(AFormateur, {&p.NomMachineLocal, &p.AdressePublique, &p.PortTcpPublic});
  AFormateur->EcrireDateTime(p.DateDerniereUtilisation);
}

void TOrdreModificationServeurDonnees::LireLigne(IFormatter* AFormateur) {
  // The row is read into a local variable and moved into FLigne at the very end, so an exception
  // halfway leaves the previous FLigne whole. The other LireLigne methods work the same way.
  TypeServeurDonnees ligne{};
  TypeParametresPublication& p = ligne.ParametresPublication;
  Lu(AFormateur->LireCardinal(ligne.Ident));
  LireChaines(AFormateur, {&ligne.GUID, &ligne.NomSysteme, &ligne.NomPublie, &ligne.FichierBase});
  IgnorerEntiers(AFormateur, NombreEntiersReservesAvant);
  for (int32_t& nombre : ligne.NbUtilisateursLogues) Lu(AFormateur->LireInteger(nombre));
  IgnorerEntiers(AFormateur, NombreEntiersReservesApres);
  ligne.Etat = TypeEtatServeur(LireOctetEnumere(AFormateur, int64_t(TypeEtatServeur::ES_EnService), "TypeEtatServeur"));
  LireChaines(AFormateur, {&p.AdresseIPEcoute, &p.PortTcpEcoute, &p.AdresseIPEcouteAdmin, &p.PortTcpAdmin});
  LireAdressesLocales(AFormateur, p.AdressesIPLocale);
  LireChaines(AFormateur, {&p.NomMachineLocal, &p.AdressePublique, &p.PortTcpPublic});
  Lu(AFormateur->LireDateTime(p.DateDerniereUtilisation));
  FLigne = std::move(ligne);
}

bool TOrdreModificationServeurDonnees::Appliquer(TNetBaseUTI& ABase) {
  // FIdent designates the row to change, while FLigne carries its new content; after a received
  // deletion FLigne has not been read and keeps its initial values.
  return ABase.AppliquerChangementRecu(NomNetDonneeServeurDonnees, FGenreModif, FIdent, &FLigne);
}

// --- secondary servers ------------------------------------------------------------------------

void TOrdreModificationServeurSecondaire::EcrireLigne(IFormatter* AFormateur) {
  const TypeParametresPublication& p = FLigne.ParametresPublication;
  AFormateur->EcrireCardinal(FLigne.Ident);
  EcrireChaines(AFormateur, {&FLigne.GUID, &FLigne.NomPublie});
  AFormateur->EcrireByte(uint8_t(FLigne.Genre));
  // The data server is sent as an ident, taken from its own field and not from FLigne, because
  // FLigne.NumeroServeurDonnees is a row number that means something only in the sender's base.
  AFormateur->EcrireCardinal(FIdentServeurDonnees);
  AFormateur->EcrireByte(uint8_t(FLigne.Etat));
  EcrireChaines(AFormateur, {&p.AdresseIPEcoute, &p.PortTcpEcoute, &p.AdresseIPEcouteAdmin, &p.PortTcpAdmin});
  // Chiffre and Racine travel for secondary servers only; the data-server order does not write
  // them, so there they keep the values of a fresh row.
  AFormateur->EcrireBoolean(p.Chiffre);
  AFormateur->EcrireString(p.Racine);
  EcrireAdressesLocales(AFormateur, p.AdressesIPLocale);
  EcrireChaines(AFormateur, {&p.NomMachineLocal, &p.AdressePublique, &p.PortTcpPublic});
  AFormateur->EcrireDateTime(p.DateDerniereUtilisation);
}

void TOrdreModificationServeurSecondaire::LireLigne(IFormatter* AFormateur) {
  TypeServeurSecondaire ligne{};
  TypeParametresPublication& p = ligne.ParametresPublication;
  uint32_t identServeur = 0;
  Lu(AFormateur->LireCardinal(ligne.Ident));
  LireChaines(AFormateur, {&ligne.GUID, &ligne.NomPublie});
  ligne.Genre = TypeGenreServeurSecondaire(
      LireOctetEnumere(AFormateur, int64_t(TypeGenreServeurSecondaire::GSS_Relais), "TypeGenreServeurSecondaire"));
  Lu(AFormateur->LireCardinal(identServeur));
  ligne.Etat = TypeEtatServeur(LireOctetEnumere(AFormateur, int64_t(TypeEtatServeur::ES_EnService), "TypeEtatServeur"));
  LireChaines(AFormateur, {&p.AdresseIPEcoute, &p.PortTcpEcoute, &p.AdresseIPEcouteAdmin, &p.PortTcpAdmin});
  Lu(AFormateur->LireBoolean(p.Chiffre));
  Lu(AFormateur->LireString(p.Racine));
  LireAdressesLocales(AFormateur, p.AdressesIPLocale);
  LireChaines(AFormateur, {&p.NomMachineLocal, &p.AdressePublique, &p.PortTcpPublic});
  Lu(AFormateur->LireDateTime(p.DateDerniereUtilisation));
  FLigne = std::move(ligne);
  FIdentServeurDonnees = identServeur;
}

bool TOrdreModificationServeurSecondaire::Appliquer(TNetBaseUTI& ABase) {
  // A copy is completed rather than FLigne itself, so the order keeps the row as it was received.
  TypeServeurSecondaire ligne = FLigne;
  // The sender's row number came along inside no field of the stream, so it is found again here:
  // the server numbered 3 at the owner may be number 5 in this base, under the same ident.
  ligne.NumeroServeurDonnees = Numero(ABase.BaseXiUTI()->ServeursDonnees(), FIdentServeurDonnees);
  return ABase.AppliquerChangementRecu(NomNetDonneeServeurSecondaire, FGenreModif, FIdent, &ligne);
}

// --- assignments --------------------------------------------------------------------------------

void TOrdreModificationAffectationUtilisateur::EcrireLigne(IFormatter* AFormateur) {
  AFormateur->EcrireCardinal(FIdentLigne);
  AFormateur->EcrireCardinal(FIdentServeurDonnees);
  AFormateur->EcrireCardinal(FIdentGroupe);
  AFormateur->EcrireCardinal(FIdentUtilisateur);
}

void TOrdreModificationAffectationUtilisateur::LireLigne(IFormatter* AFormateur) {
  uint32_t idents[4] = {};
  // The four idents follow one another as EcrireLigne wrote them: row, data server, group, user.
  // The members are assigned once the fourth has been read.
  for (uint32_t& ident : idents) Lu(AFormateur->LireCardinal(ident));
  FIdentLigne = idents[0];
  FIdentServeurDonnees = idents[1];
  FIdentGroupe = idents[2];
  FIdentUtilisateur = idents[3];
}

bool TOrdreModificationAffectationUtilisateur::Appliquer(TNetBaseUTI& ABase) {
  TBaseXiUTI& base = *ABase.BaseXiUTI();
  TypeAffectationUtilisateur ligne{};
  ligne.Ident = FIdentLigne;
  // The three references are resolved against this base at the moment of applying. The rows they
  // name must therefore already be here: an assignment applied before its user arrives would get
  // user number 0.
  ligne.NumeroServeurDonnees = Numero(base.ServeursDonnees(), FIdentServeurDonnees);
  ligne.NumeroGroupeUtilisateurs = Numero(base.Groupes(), FIdentGroupe);
  ligne.NumeroUtilisateur = Numero(base.Utilisateurs(), FIdentUtilisateur);
  return ABase.AppliquerChangementRecu(NomNetDonneeAffectationUtilisateur, FGenreModif, FIdent, &ligne);
}

// --- users ---------------------------------------------------------------------------------------

void TOrdreModificationUtilisateur::EcrireLigne(IFormatter* AFormateur) {
  AFormateur->EcrireCardinal(FLigne.Ident);
  EcrireChaines(AFormateur, {&FLigne.Civilite, &FLigne.Nom, &FLigne.Prenom});
  // The login and password go out as the hexadecimal text of their enciphered form, from FLogin
  // and FMotDePasse. The fields of the same purpose inside FLigne are not written.
  AFormateur->EcrireString(FLogin.EnChaineHexa());
  AFormateur->EcrireString(FMotDePasse.EnChaineHexa());
  AFormateur->EcrireBoolean(FLigne.MDPModifiable);
  AFormateur->EcrireBoolean(FLigne.AdminPotentiel);
  AFormateur->EcrireInteger(FLigne.GenreUtilisateur);
  EcrireChaines(AFormateur, {&FLigne.Email, &FLigne.NumTelephoneFixe, &FLigne.NumTelephonePortable,
                             &FLigne.IdentifiantLDAP, &FLigne.IdentifiantCAS});
  AFormateur->EcrireCardinal(FIdentSolamir);
}

void TOrdreModificationUtilisateur::LireLigne(IFormatter* AFormateur) {
  TypeUtilisateur ligne{};
  TypeLoginChiffre login;
  TypeMotDePasseChiffre motDePasse;
  QString texte;
  int32_t genre = 0;
  uint32_t identSolamir = 0;
  Lu(AFormateur->LireCardinal(ligne.Ident));
  LireChaines(AFormateur, {&ligne.Civilite, &ligne.Nom, &ligne.Prenom});
  Lu(AFormateur->LireString(texte));
  // Checked straight away because texte is reused for the password on the next read.
  ValeurChiffreeDepuisTexte(texte, login.FValeurChiffree, login.FModeComparaison);
  Lu(AFormateur->LireString(texte));
  ValeurChiffreeDepuisTexte(texte, motDePasse.FValeurChiffree, motDePasse.FModeComparaison);
  Lu(AFormateur->LireBoolean(ligne.MDPModifiable));
  Lu(AFormateur->LireBoolean(ligne.AdminPotentiel));
  Lu(AFormateur->LireInteger(genre));
  // Read as a 32-bit integer but kept only from 0 to 4; anything else raises before the narrowing.
  ligne.GenreUtilisateur = Enumeration(genre, 4, "TypeGenreUtilisateur");
  LireChaines(AFormateur, {&ligne.Email, &ligne.NumTelephoneFixe, &ligne.NumTelephonePortable, &ligne.IdentifiantLDAP,
                           &ligne.IdentifiantCAS});
  Lu(AFormateur->LireCardinal(identSolamir));
  // From here on nothing reads the stream any more, so the row, the two enciphered values and the
  // ident are replaced together or not at all.
  FLigne = std::move(ligne);
  FLogin = std::move(login);
  FMotDePasse = std::move(motDePasse);
  FIdentSolamir = identSolamir;
}

bool TOrdreModificationUtilisateur::Appliquer(TNetBaseUTI& ABase) {
  TypeUtilisateur ligne = FLigne;
  // The records as they came (both deciphered when the order was read).
  ligne.LoginUtilisateur = FLogin;
  ligne.MotDePasse = FMotDePasse;
  ligne.NumeroSolamir = Numero(ABase.BaseXiUTI()->Solamir(), FIdentSolamir);
  // This flag is not part of what EcrireLigne sends, so the received row gets a fixed value
  // instead of one that looks as if it came from the owner.
  ligne.Synchronise = false;
  return ABase.AppliquerChangementRecu(NomNetDonneeUtilisateur, FGenreModif, FIdent, &ligne);
}

// --- groups -------------------------------------------------------------------------------------

void TOrdreModificationGroupeUtilisateurs::EcrireLigne(IFormatter* AFormateur) {
  AFormateur->EcrireCardinal(FIdentLigne);
  AFormateur->EcrireString(FNom);
  AFormateur->EcrireInteger(FAutorisations);
  // Two passes, each a connection permission followed by its rights. Index 0 pairs with Droits and
  // index 1 with DroitsVieScolaire, both here and in Appliquer.
  for (int genre = 0; genre < 2; ++genre) {
    AFormateur->EcrireBoolean(FConnexionAutorisee[genre]);
    EcrireOctets(AFormateur, FDroits[genre]);
  }
  AFormateur->EcrireBoolean(FDeconnexionAuto);
  AFormateur->EcrireCardinal(FDelaiDeconnexion);
}

void TOrdreModificationGroupeUtilisateurs::LireLigne(IFormatter* AFormateur) {
  uint32_t ident = 0;
  QString nom;
  int32_t autorisations = 0;
  bool connexion[2] = {false, false};
  TByteDynArray droits[2];
  bool deconnexion = false;
  uint32_t delai = 0;
  Lu(AFormateur->LireCardinal(ident));
  Lu(AFormateur->LireString(nom));
  Lu(AFormateur->LireInteger(autorisations));
  // Accepts 0 to 3. The checked byte, not the raw integer, is what reaches FAutorisations.
  const uint8_t niveau = Enumeration(autorisations, 3, "TypeGenreAutorisation");
  for (int genre = 0; genre < 2; ++genre) {
    Lu(AFormateur->LireBoolean(connexion[genre]));
    LireOctets(AFormateur, droits[genre]);
  }
  Lu(AFormateur->LireBoolean(deconnexion));
  Lu(AFormateur->LireCardinal(delai));
  FIdentLigne = ident;
  FNom = nom;
  FAutorisations = niveau;
  for (int genre = 0; genre < 2; ++genre) {
    FConnexionAutorisee[genre] = connexion[genre];
    FDroits[genre] = std::move(droits[genre]);
  }
  FDeconnexionAuto = deconnexion;
  FDelaiDeconnexion = delai;
}

bool TOrdreModificationGroupeUtilisateurs::Appliquer(TNetBaseUTI& ABase) {
  // The order keeps the group as separate members, so the row is rebuilt from them; a member
  // forgotten here would silently reset that column to its initial value in the copy.
  TypeGroupeUtilisateurs ligne{};
  ligne.Ident = FIdentLigne;
  ligne.Nom = FNom;
  ligne.Autorisations = FAutorisations;
  ligne.ConnexionAutorisee[0] = FConnexionAutorisee[0];
  ligne.ConnexionAutorisee[1] = FConnexionAutorisee[1];
  ligne.Droits = FDroits[0];
  ligne.DroitsVieScolaire = FDroits[1];
  ligne.DeconnexionAuto = FDeconnexionAuto;
  ligne.DelaiDeconnexion = FDelaiDeconnexion;
  // The group's account does not travel: the received row has none.
  ligne.NumeroSolamir = 0;
  return ABase.AppliquerChangementRecu(NomNetDonneeGroupeUtilisateurs, FGenreModif, FIdent, &ligne);
}

// --- the owner's broadcast --------------------------------------------------------------------

namespace {

// The reverse of Numero, used when sending. Number 0 stands for no row and is answered with ident
// 0 without asking the table; the receiver in turn gives 0 for an ident it cannot find.
uint32_t IdentDe(TXiClientServeur_* ATable, uint32_t ANumero) {
  return ATable && ANumero != 0 ? ATable->IdentDepuisNumero(ANumero) : 0;
}

// The number of the row of AIdent in ATable (0 when none).
template <class T>
uint32_t NumeroLigne(T* ATable, uint32_t AIdent) {
  return ATable ? ATable->NumeroDepuisIdent(AIdent) : 0;
}

}  // namespace

// Builds the order that announces a change of one row, reading the row as ABase holds it at the
// time of the call. A deletion is built from the kind and the ident alone, since the row may
// already have left the table. For an addition or a modification, a row that can no longer be
// found gives a null result, so the caller has to test for it before sending.
Detenu<TOrdreReseau> OrdreChangementDepuisBase(TypeGenreTableBU ATable, TypeGenreModifBU AGenre, uint32_t AIdent,
                                               TBaseXiUTI& ABase, IInterlocuteur* AContexte) {
  const bool suppression = AGenre == TypeGenreModifBU::GM_Suppression;
  // Fills the part common to the five orders through their base class, for deletions as well.
  const auto preparer = [&](TOrdreModificationBaseUtilisateurs& AOrdre) {
    AOrdre.FGenreModif = AGenre;
    AOrdre.FIdent = AIdent;
  };
  switch (ATable) {
    case TypeGenreTableBU::GT_ServeurDonnees: {
      Detenu<TOrdreModificationServeurDonnees> ordre = NouveauDetenu<TOrdreModificationServeurDonnees>(AContexte);
      preparer(*ordre);
      if (!suppression) {
        const uint32_t numero = NumeroLigne(ABase.ServeursDonnees(), AIdent);
        // Without this test, Lire would be asked for row 0, which the tables use for no row.
        if (numero == 0) return nullptr;
        ordre->FLigne = ABase.ServeursDonnees()->Lire(numero);
      }
      return ordre;
    }
    case TypeGenreTableBU::GT_ServeurSecondaire: {
      Detenu<TOrdreModificationServeurSecondaire> ordre = NouveauDetenu<TOrdreModificationServeurSecondaire>(AContexte);
      preparer(*ordre);
      if (!suppression) {
        const uint32_t numero = NumeroLigne(ABase.ServeursSecondaires(), AIdent);
        if (numero == 0) return nullptr;
        ordre->FLigne = ABase.ServeursSecondaires()->Lire(numero);
        // FLigne still contains the owner's row number, but only this ident is serialised; it lets
        // the copy find its own number.
        ordre->FIdentServeurDonnees = IdentDe(ABase.ServeursDonnees(), ordre->FLigne.NumeroServeurDonnees);
      }
      return ordre;
    }
    case TypeGenreTableBU::GT_Utilisateur: {
      Detenu<TOrdreModificationUtilisateur> ordre = NouveauDetenu<TOrdreModificationUtilisateur>(AContexte);
      preparer(*ordre);
      if (!suppression) {
        const uint32_t numero = NumeroLigne(ABase.Utilisateurs(), AIdent);
        if (numero == 0) return nullptr;
        ordre->FLigne = ABase.Utilisateurs()->Lire(numero);
        // The login and password travel as the row keeps them.
        ordre->FLogin = ordre->FLigne.LoginUtilisateur;
        ordre->FMotDePasse = ordre->FLigne.MotDePasse;
        // Same translation for the linked account: a user without one has number 0, travels with
        // ident 0 and is tied to none on arrival.
        ordre->FIdentSolamir = IdentDe(ABase.Solamir(), ordre->FLigne.NumeroSolamir);
      }
      return ordre;
    }
    case TypeGenreTableBU::GT_GroupeUtilisateurs: {
      Detenu<TOrdreModificationGroupeUtilisateurs> ordre =
          NouveauDetenu<TOrdreModificationGroupeUtilisateurs>(AContexte);
      preparer(*ordre);
      if (!suppression) {
        const uint32_t numero = NumeroLigne(ABase.Groupes(), AIdent);
        if (numero == 0) return nullptr;
        // The row's NumeroSolamir is left out on purpose of the members below, in agreement with
        // Appliquer, which sets it to 0.
        const TypeGroupeUtilisateurs ligne = ABase.Groupes()->Lire(numero);
        ordre->FIdentLigne = ligne.Ident;
        ordre->FNom = ligne.Nom;
        ordre->FAutorisations = ligne.Autorisations;
        ordre->FConnexionAutorisee[0] = ligne.ConnexionAutorisee[0];
        ordre->FConnexionAutorisee[1] = ligne.ConnexionAutorisee[1];
        // Index 0 and index 1 must receive the rights in the order in which Appliquer puts them
        // back, or the two sets would be swapped in the copies.
        ordre->FDroits[0] = ligne.Droits;
        ordre->FDroits[1] = ligne.DroitsVieScolaire;
        ordre->FDeconnexionAuto = ligne.DeconnexionAuto;
        ordre->FDelaiDeconnexion = ligne.DelaiDeconnexion;
      }
      return ordre;
    }
    case TypeGenreTableBU::GT_AffectationUtilisateur: {
      Detenu<TOrdreModificationAffectationUtilisateur> ordre =
          NouveauDetenu<TOrdreModificationAffectationUtilisateur>(AContexte);
      preparer(*ordre);
      if (!suppression) {
        const uint32_t numero = NumeroLigne(ABase.Affectations(), AIdent);
        if (numero == 0) return nullptr;
        const TypeAffectationUtilisateur ligne = ABase.Affectations()->Lire(numero);
        ordre->FIdentLigne = ligne.Ident;
        // The assignment consists of references only, so its three numbers all become idents
        // before leaving.
        ordre->FIdentServeurDonnees = IdentDe(ABase.ServeursDonnees(), ligne.NumeroServeurDonnees);
        ordre->FIdentGroupe = IdentDe(ABase.Groupes(), ligne.NumeroGroupeUtilisateurs);
        ordre->FIdentUtilisateur = IdentDe(ABase.Utilisateurs(), ligne.NumeroUtilisateur);
      }
      return ordre;
    }
  }
  // Reached only for a table value outside the cases above, each of which returns by itself.
  return nullptr;
}

// Has to run before orders are built through the installed factory or recognised by their class. A
// new kind of order needs its line here, and also a case in OrdreChangementDepuisBase and a branch
// in NotifierRegistre.
void DeclarerMetaInfoOrdresBaseUtilisateurs() {
  DefinirFabriqueOrdreChangementBU(&OrdreChangementDepuisBase);
  TOrdreModificationServeurDonnees::Class().DeclarerMetaInfoClasse();
  TOrdreModificationServeurSecondaire::Class().DeclarerMetaInfoClasse();
  TOrdreModificationAffectationUtilisateur::Class().DeclarerMetaInfoClasse();
  TOrdreModificationUtilisateur::Class().DeclarerMetaInfoClasse();
  TOrdreModificationGroupeUtilisateurs::Class().DeclarerMetaInfoClasse();
  // The common class covers its descendants.
  TDescriptionsOrdresReseau::DeclarerReserveAuControleur(TOrdreModificationBaseUtilisateurs::Class());
}

KS_CLASSE_DEFINIE(TOrdreModificationBaseUtilisateurs)
KS_CLASSE_DEFINIE(TOrdreModificationServeurDonnees)
KS_CLASSE_DEFINIE(TOrdreModificationServeurSecondaire)
KS_CLASSE_DEFINIE(TOrdreModificationAffectationUtilisateur)
KS_CLASSE_DEFINIE(TOrdreModificationUtilisateur)
KS_CLASSE_DEFINIE(TOrdreModificationGroupeUtilisateurs)

}  // namespace ks
