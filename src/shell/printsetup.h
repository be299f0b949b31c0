#pragma once
// The program's one printer: Print Setup chooses its paper, orientation and
// device, and Print and Print Preview start from those choices.
class QPrinter;

QPrinter& ProgramPrinter();
