/*
 * Builds the message of each import status and hands it, with the solution and the value or name
 * concerned, to the common base class. Most constructors pass a resource string and its arguments,
 * which the base formats. The out-of-bounds and colour statuses instead pass a finished message
 * made by a static function, which other code can call without raising anything. The constructors
 * only describe the problem: none of them corrects the value.
 */
#include "importexport/engine/StatutsImport.h"

namespace ks {

// Placeholders are filled in order, so each constructor below must pass as many arguments as its
// string has, in the same order and of the matching kind (%s text, %d integer). Rewording a string
// must keep that order. A string without placeholder, such as Trim, is used as it stands.
KS_CHAINE_RESSOURCE(StatutsImport, Trim, "Les espaces présents au début ou à la fin de la valeur seront supprimés.")
KS_CHAINE_RESSOURCE(StatutsImport, ChaineObligatoireVide, "Le champ obligatoire \"%s\" est vide")
KS_CHAINE_RESSOURCE(StatutsImport, ChaineVide, "Le champ %s est vide et sera remplacé par la valeur par défaut")
KS_CHAINE_RESSOURCE(StatutsImport, ChaineTropLongue, "La valeur \"%s\" est trop longue (%d caractères maximum)")
KS_CHAINE_RESSOURCE(StatutsImport, ChaineTropCourte, "La valeur \"%s\" n'est pas assez longue (%d caractères minimum)")
KS_CHAINE_RESSOURCE(StatutsImport, CaractereIncorrect,
                    "Les caractères non numériques de la valeur \"%s\" seront supprimés.")
KS_CHAINE_RESSOURCE(StatutsImport, Enumere, "La valeur doit appartenir à la liste de valeurs suivantes : %s %s")
KS_CHAINE_RESSOURCE(StatutsImport, DureeIncorrecte,
                    "La valeur %s ne peut être convertie en durée.%sExemples corrects : 1%s15 pour 75 minutes ou "
                    "1%s25 pour 85 minutes.")
KS_CHAINE_RESSOURCE(StatutsImport, HorsBornes, "La valeur est hors bornes.")
KS_CHAINE_RESSOURCE(StatutsImport, BornesMinEtMax,
                    "Elle doit être supérieure ou égale à %s et inférieure ou égale à %s.")
KS_CHAINE_RESSOURCE(StatutsImport, BorneMin, "Elle doit être supérieure ou égale à %s.")
KS_CHAINE_RESSOURCE(StatutsImport, BorneMax, "Elle doit être inférieure ou égale à %s.")
KS_CHAINE_RESSOURCE(StatutsImport, DureeMultiplePasHoraire, "La durée doit être un multiple du pas horaire %s")
KS_CHAINE_RESSOURCE(StatutsImport, FormatDate, "Le format de date est incorrect.%sExemple correct : %s")
KS_CHAINE_RESSOURCE(StatutsImport, FormatEntier, "La valeur \"%s\" n'est pas un nombre entier valide.")
KS_CHAINE_RESSOURCE(StatutsImport, FormatDouble, "La valeur \"%s\" n'est pas un nombre réel valide.")
KS_CHAINE_RESSOURCE(StatutsImport, FormatCouleur,
                    "La valeur %s ne correspond pas à une couleur.%sDoit être un entier ou une valeur héxadécimale "
                    "de la forme \"$FFFFFF\"")

EExceptionImportExportTrim::EExceptionImportExportTrim(TypeSolutionErreurImportation ASolution, const QString& AValeur)
    : EExceptionImportStatut(ASolution, u'"' + AValeur + u'"', StatutsImport_RS_Trim()) {}

// The name is passed twice on purpose: first as what Valeur() returns, then as the argument of the
// message.
EExceptionImportExportChaineObligatoireVide::EExceptionImportExportChaineObligatoireVide(
    TypeSolutionErreurImportation ASolution, const QString& ANomChamp)
    : EExceptionImportStatut(ASolution, ANomChamp, StatutsImport_RS_ChaineObligatoireVide(), ANomChamp) {}

// As above, Valeur() gives the field's name, there being no value to show; this message prints the
// name without quotes.
EExceptionImportExportChaineVide::EExceptionImportExportChaineVide(TypeSolutionErreurImportation ASolution,
                                                                   const QString& ANomChamp)
    : EExceptionImportStatut(ASolution, ANomChamp, StatutsImport_RS_ChaineVide(), ANomChamp) {}

// The message quotes the whole value, not the cut one: "ABCDEF" with a maximum of 4 gives La
// valeur "ABCDEF" est trop longue (4 caractères maximum). The limit is also kept as a number, so
// that callers need not read it from the text.
EExceptionImportExportChaineTropLongue::EExceptionImportExportChaineTropLongue(TypeSolutionErreurImportation ASolution,
                                                                               const QString& AValeur,
                                                                               int32_t ALongueurMax)
    : EExceptionImportStatut(ASolution, AValeur, StatutsImport_RS_ChaineTropLongue(), AValeur, ALongueurMax),
      FLongueurMax(ALongueurMax) {}

// Mirrors the status for long values, with the minimum as its limit.
EExceptionImportExportChaineTropCourte::EExceptionImportExportChaineTropCourte(TypeSolutionErreurImportation ASolution,
                                                                               const QString& AValeur,
                                                                               int32_t ALongueurMin)
    : EExceptionImportStatut(ASolution, AValeur, StatutsImport_RS_ChaineTropCourte(), AValeur, ALongueurMin),
      FLongueurMin(ALongueurMin) {}

// The message announces a removal, but Valeur() still holds the text with the unwanted characters
// in it.
EExceptionImportExportCaractereIncorrect::EExceptionImportExportCaractereIncorrect(
    TypeSolutionErreurImportation ASolution, const QString& AValeur)
    : EExceptionImportStatut(ASolution, AValeur, StatutsImport_RS_CaractereIncorrect(), AValeur) {}

// The list text serves twice, as Valeur() and as the end of the message, where it starts on a new
// line. The rejected value itself is not carried.
EExceptionImportExportEnumere::EExceptionImportExportEnumere(TypeSolutionErreurImportation ASolution,
                                                             const QStringList& AValeurs)
    : EExceptionImportStatut(ASolution, TexteListe(AValeurs), StatutsImport_RS_Enumere(), SautDeLigneStatut(),
                             TexteListe(AValeurs)) {}

// An empty list gives an empty text, without the final full stop.
QString EExceptionImportExportEnumere::TexteListe(const QStringList& AValeurs) {
  QString texte;
  for (qsizetype i = 0; i < AValeurs.size(); ++i) {
    const bool derniere = i == AValeurs.size() - 1;
    texte += AValeurs[i] + (derniere ? QStringLiteral(".") : QStringLiteral(", "));
    // The index starts at 0, so the first break comes at i = 10, after the 11th value. With 12
    // values the 12th stands alone on the second line; with exactly 11, the 11th is the last and
    // no break is added.
    if (i % 10 == 0 && i > 0 && !derniere) texte += SautDeLigneStatut();
  }
  return texte;
}

// The line break takes the second placeholder, ahead of the separators. With ":" and "h" the
// examples read 1:15 for 75 minutes (60 + 15) and 1h25 for 85 (60 + 25).
EExceptionImportExportDureeIncorrecte::EExceptionImportExportDureeIncorrecte(TypeSolutionErreurImportation ASolution,
                                                                             const QString& AValeur,
                                                                             const QString& ASeparateur1,
                                                                             const QString& ASeparateur2)
    : EExceptionImportStatut(ASolution, AValeur, StatutsImport_RS_DureeIncorrecte(), AValeur, SautDeLigneStatut(),
                             ASeparateur1, ASeparateur2) {}

// The bounds come before the value here, whereas the base takes the value first; all are QString,
// so the compiler does not notice a swap. The message is built from the parameters because the
// base is constructed before FValMin and FValMax. It goes to the base without arguments and so is
// not formatted a second time: a "%" in a bound stays as it is.
EExceptionImportExportHorsBornes::EExceptionImportExportHorsBornes(TypeSolutionErreurImportation ASolution,
                                                                   const QString& AValMin, const QString& AValMax,
                                                                   const QString& AValeur)
    : EExceptionImportStatut(ASolution, AValeur, MessageBornes(AValMin, AValMax)), FValMin(AValMin), FValMax(AValMax) {}

// Only an empty text means no bound; "0" is a bound like another. "0" and "20" give the sentence
// with both limits, "0" and an empty text the one with the minimum.
QString EExceptionImportExportHorsBornes::MessageBornes(const QString& AValMin, const QString& AValMax) {
  QString phrase;
  if (!AValMin.isEmpty() && !AValMax.isEmpty())
    phrase = Format(StatutsImport_RS_BornesMinEtMax(), AValMin, AValMax);
  else if (!AValMin.isEmpty())
    phrase = Format(StatutsImport_RS_BorneMin(), AValMin);
  else if (!AValMax.isEmpty())
    phrase = Format(StatutsImport_RS_BorneMax(), AValMax);
  const QString message = StatutsImport_RS_HorsBornes();
  // The line break is added only when a sentence follows, so the message never ends with one.
  return phrase.isEmpty() ? message : message + SautDeLigneStatut() + phrase;
}

// The message names the step only; the faulty duration is found through Valeur().
EExceptionImportExportDureeMultiplePasHoraire::EExceptionImportExportDureeMultiplePasHoraire(
    TypeSolutionErreurImportation ASolution, const QString& AValeur, const QString& APasHoraire)
    : EExceptionImportStatut(ASolution, AValeur, StatutsImport_RS_DureeMultiplePasHoraire(), APasHoraire),
      FPasHoraire(APasHoraire) {}

// The message shows the example but not the faulty text, which Valeur() keeps.
EExceptionImportExportFormatDate::EExceptionImportExportFormatDate(TypeSolutionErreurImportation ASolution,
                                                                   const QString& AValeur, const QString& AExemple)
    : EExceptionImportStatut(ASolution, AValeur, StatutsImport_RS_FormatDate(), SautDeLigneStatut(), AExemple) {}

// The two texts have the same type and their order matters: the first is quoted in the message,
// the second is what Valeur() returns. For " 12a " read from the file, the message keeps the
// blanks while Valeur() gives "12a".
EExceptionImportExportFormatEntier::EExceptionImportExportFormatEntier(TypeSolutionErreurImportation ASolution,
                                                                       const QString& ATexte, const QString& AValeur)
    : EExceptionImportStatut(ASolution, AValeur, StatutsImport_RS_FormatEntier(), ATexte) {}

// Takes its texts in the same order as the integer status.
EExceptionImportExportFormatDouble::EExceptionImportExportFormatDouble(TypeSolutionErreurImportation ASolution,
                                                                       const QString& ATexte, const QString& AValeur)
    : EExceptionImportStatut(ASolution, AValeur, StatutsImport_RS_FormatDouble(), ATexte) {}

// The finished message is passed without arguments, so a "%" inside the user's text is not taken
// for a placeholder by a second formatting.
EExceptionImportExportFormatCouleur::EExceptionImportExportFormatCouleur(TypeSolutionErreurImportation ASolution,
                                                                         const QString& AValeur)
    : EExceptionImportStatut(ASolution, AValeur, MessageCouleur(AValeur)) {}

// The value comes first, then the line break: "rouge" gives "La valeur rouge ne correspond pas à
// une couleur." followed by the accepted forms on a new line.
QString EExceptionImportExportFormatCouleur::MessageCouleur(const QString& AValeur) {
  return Format(StatutsImport_RS_FormatCouleur(), AValeur, SautDeLigneStatut());
}

// One entry for each class the header declares with KS_CLASSE_DECLAREE; a new status needs its
// line here too. EExceptionImportExportFormatTime appears although it has no constructor above,
// because it inherits those of the base.
KS_CLASSE_DEFINIE(EExceptionImportStatut)
KS_CLASSE_DEFINIE(EExceptionImportExportTrim)
KS_CLASSE_DEFINIE(EExceptionImportExportChaineObligatoireVide)
KS_CLASSE_DEFINIE(EExceptionImportExportChaineVide)
KS_CLASSE_DEFINIE(EExceptionImportExportChaineTropLongue)
KS_CLASSE_DEFINIE(EExceptionImportExportChaineTropCourte)
KS_CLASSE_DEFINIE(EExceptionImportExportCaractereIncorrect)
KS_CLASSE_DEFINIE(EExceptionImportExportEnumere)
KS_CLASSE_DEFINIE(EExceptionImportExportDureeIncorrecte)
KS_CLASSE_DEFINIE(EExceptionImportExportHorsBornes)
KS_CLASSE_DEFINIE(EExceptionImportExportDureeMultiplePasHoraire)
KS_CLASSE_DEFINIE(EExceptionImportExportFormatDate)
KS_CLASSE_DEFINIE(EExceptionImportExportFormatTime)
KS_CLASSE_DEFINIE(EExceptionImportExportFormatEntier)
KS_CLASSE_DEFINIE(EExceptionImportExportFormatDouble)
KS_CLASSE_DEFINIE(EExceptionImportExportFormatCouleur)

}  // namespace ks
