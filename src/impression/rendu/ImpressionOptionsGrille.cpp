/*
 * Pairs KS_CLASSE_DEFINIE with the KS_CLASSE_DECLAREE that TRenduCours carries in its header.
 */
#include "impression/rendu/ImpressionOptionsGrille.h"

namespace ks {

KS_CLASSE_DEFINIE(TRenduCours)

}  // namespace ks
